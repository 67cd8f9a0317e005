#pragma once
// `Tchg_cxForm` ("转仓单据查询"): the transfer query. Lists the saved transfers of a range of days,
// optionally from one warehouse ("转出仓库"), into one warehouse ("转入仓库") and of one person ("部门"
// ticked with a person chosen), into `chg_cx`, and prints the list through `Tchg_cxprintForm`. Opened by the
// launcher for "chg_cx" and by the transfer form's "查找单据".
#include "frames/document_print.h"
#include "frames/document_query.h"

frames::QueryDescriptor chg_cxDescriptor();

class Tchg_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tchg_cxForm(QWidget* parent = nullptr);
};

// `Tchg_cxprintForm` ("转仓单查询列表"): the printed list of what `chg_cx` holds, under the range and the
// boxes as they stand, ticked or not.
class Tchg_cxprintForm : public frames::PrintForm {
public:
    struct Labels {
        frames::QueryListValues list;  // its warehouse is the out-warehouse box
        QString inStore;
        QString department;
    };
    explicit Tchg_cxprintForm(const Labels& labels);
    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels);
};
