#pragma once
// Handing things to the desktop: web and mail links to the user's programs, and the till receipt to the
// printer.
#include "status.h"

#include <QString>

namespace os {

// Opens a web address ("www.example.com" is taken as http) or any URL with a scheme, such as "mailto:".
// An empty address opens nothing and answers false.
[[nodiscard]] bool openUrl(const QString& address);
// Starts a message to `address` in the user's mail program; an empty address opens nothing.
[[nodiscard]] bool openMailTo(const QString& address);

// Prints plain text line by line. When the TillPrinter setting names a file (or a printer device), the text
// is appended there as GBK, lines ended by CR LF; otherwise it goes to the default printer.
Status printPlainText(const QString& text);

}  // namespace os
