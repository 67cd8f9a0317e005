#pragma once
// `Tin_cxForm`: the inbound-note query. Lists the stored notes of a range of days, optionally of one
// supplier, one warehouse and one buyer, into `in_cx`, and prints that list with its total through
// `Tin_cxprintForm`. Opened by the launcher for "in_cx" and by the inbound note's "查找单据"; its opener
// creates, shows and frees it.
#include "frames/document_print.h"
#include "frames/document_query.h"
#include "platform/db/currency.h"

#include <QDate>
#include <QString>
#include <memory>

// The query as data: `in_name` searched, `in_cx` filled, supplier, warehouse and buyer filters.
frames::QueryDescriptor in_cxDescriptor();

class Tin_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tin_cxForm(QWidget* parent = nullptr);
    // Registers the form under the launcher's form key "in_cx" (also the note form's "查找单据").
    static void registerLauncher();

    // The selection and the copy into `in_cx`.
    bool query_in_cx1() { return selectHeaders(selection()); }
    int inserttoin_cx1() { return copyToResult(); }
    void selegfdmBitBtnClick() { partnerSelectClick(); }
    void gfmcEditKeyPress() { partnerEditKeyPress(); }

    QCheckBox* gfmcCheckBox() const { return checkBox(QStringLiteral("gfmcCheckBox")); }
    QLineEdit* gfmcEdit() const { return lineEdit(QStringLiteral("gfmcEdit")); }
};

// `Tin_cxprintForm` ("进仓单查询列表"): the printed list of what `in_cx` holds, A4 portrait, with the
// query's range and boxes above the rows and the total in figures and in capitals after them.
class Tin_cxprintForm : public frames::PrintForm {
public:
    // What the query form hands over.
    using Labels = frames::QueryListValues;

    // Reads the rows of `in_cx`.
    explicit Tin_cxprintForm(const Labels& labels);

    // The labels of the query form as it stands.
    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels);
};
