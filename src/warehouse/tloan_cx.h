#pragma once
// `Tloan_cxForm` ("借出/归还单据查询"): the loan query. Lists the saved loan documents of a range of days,
// optionally of one warehouse ("仓库" ticked), of one kind ("方式" ticked: "借出", or "归还" for the "借入"
// documents) and of the person chosen (whenever the person box is not empty), into `loan_cx`, and prints
// the list through `Tloan_cxprintForm`. Opened by the launcher for "loan_cx" and by the loan form's "查找单据".
//
// The stock-taking query is this query with its own words (kindQueryDescriptor).
#include "frames/document_print.h"
#include "frames/document_query.h"

#include <QStringList>

// The words of a query over documents whose kind is chosen per document.
struct KindQueryWords {
    QString objectName;
    QString caption;
    DocumentKindId kind;
    QString resultTable;
    QStringList radios;    // object names of the kind's radio buttons
    QStringList captions;  // their captions
    QStringList words;     // the type word each gives
    bool showsToday = false;
    std::function<void(frames::DocumentQueryForm&)> print;
};
frames::QueryDescriptor kindQueryDescriptor(const KindQueryWords& words);
frames::QueryDescriptor loan_cxDescriptor();

class Tloan_cxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tloan_cxForm(QWidget* parent = nullptr);
};

// The printed list of such a query: the range, the warehouse, department and person boxes as they stand
// (ticked or not) and the kind word only when "方式" is ticked, over the rows of the result table.
class KindListPrintout : public frames::PrintForm {
public:
    struct Labels {
        frames::QueryListValues list;
        QString department;
        QString kind;  // empty when "方式" is not ticked
    };
    static Labels labelsOf(frames::DocumentQueryForm& form);

protected:
    KindListPrintout(const QString& objectName, const QString& resultTable, const QString& caption,
                     const QString& title, const Labels& labels);
};

// `Tloan_cxprintForm` ("借出/归还单查询列表").
class Tloan_cxprintForm : public KindListPrintout {
public:
    explicit Tloan_cxprintForm(const Labels& labels);
};
