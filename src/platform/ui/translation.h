#pragma once
// Qt's own texts (the OK and Cancel of its buttons, the file dialog) in Chinese, as the rest of the program.
#include <QLocale>

namespace ui {

// The program's locale: Chinese as written in China.
QLocale chineseLocale();

// Installs Qt's zh_CN translation on the running application, with the few file dialog texts it lacks;
// false when it is not installed on this system (Qt then speaks English, and nothing else changes).
bool installQtChinese();

}  // namespace ui
