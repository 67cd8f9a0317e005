#pragma once
// `Tdelete_recordprintForm` ("删除单据列表"): the printed deletion log, A4 portrait, one line per logged deletion.
#include "frames/document_print.h"

#include <QDate>

class Tdelete_recordprintForm : public frames::PrintForm {
public:
    explicit Tdelete_recordprintForm(const QDate& printDay);

    static frames::PrintLayout layout(const QDate& printDay);
};
