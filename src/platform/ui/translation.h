#pragma once
// Qt's own texts (the OK and Cancel of its buttons, the file dialog) in Chinese, as the rest of the program.

namespace ui {

// Installs Qt's zh_CN translation on the running application; false when it is not installed on this system
// (Qt then speaks English, and nothing else changes).
bool installQtChinese();

}  // namespace ui
