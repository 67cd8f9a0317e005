#pragma once

#include <QString>

#include "platform/report/report.h"

namespace report {

struct TextOptions {
    // Width of one character column: an item at x mm starts at column x / mmPerColumn from the left margin.
    // A character takes as many columns as its GBK bytes (a Chinese character two).
    double mmPerColumn = 2.0;
};

// The report as text, page by page, laid out as the printed pages: each band's items in lines (items whose tops
// lie within half an item's height of each other share a line), left to right by their x position, each padded
// to its column and aligned in its width; texts are never cut, a text running into the next item pushes it on by
// one blank. Lines end with CR LF, trailing blanks dropped; a page after the first starts with a form feed.
// Horizontal lines come out as dashes; frames do not.
QString exportText(const Report& report, const TextOptions& options = {});

// The same text, encoded GBK, to a file. Answers false when the file cannot be written.
[[nodiscard]] bool exportTextFile(const Report& report, const QString& path, const TextOptions& options = {});

}  // namespace report
