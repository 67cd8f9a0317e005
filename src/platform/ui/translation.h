#pragma once
// Qt's own texts (the OK and Cancel of its buttons, the file dialog) in Chinese, as the rest of the program.
#include <QFont>
#include <QLocale>

namespace ui {

// The program's locale: Chinese as written in China.
QLocale chineseLocale();

// Installs Qt's zh_CN translation on the running application, with the few file dialog texts it lacks;
// false when it is not installed on this system (Qt then speaks English, and nothing else changes).
bool installQtChinese();

// `font` in a family that holds Chinese: the same font where it does, else the first proportional, scalable
// family of the system that does, so that a text is drawn from one font rather than from a Latin font with
// another looked up for each Chinese character. As it was where the system has none.
QFont withChineseFamily(QFont font);

}  // namespace ui
