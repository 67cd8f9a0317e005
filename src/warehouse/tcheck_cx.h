#pragma once
// `Tcheck_cxForm` ("盘点单据查询"): the stock-taking query, the loan query's family with its own words: the
// kind radios "盘赢" and "盘亏", the result table `check_cx`, today's date in the footer, and the list
// printout `Tcheck_cxprintForm` ("盘点单据查询列表"). Opened by the launcher for "check_cx" and by the
// stock-taking form's "查找单据".
#include "warehouse/tloan_cx.h"

frames::QueryDescriptor check_cxDescriptor();

class Tcheck_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tcheck_cxForm(QWidget* parent = nullptr);
};

class Tcheck_cxprintForm : public KindListPrintout {
public:
    explicit Tcheck_cxprintForm(const Labels& labels);
};
