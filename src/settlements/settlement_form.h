#pragma once
// A settlement: one payment to a supplier, or one receipt from a customer, spread over that partner's open
// documents. Both are this one form given their side (SettlementSide: tables, columns, partner, texts). It
// runs on the document entry form without goods lines: its lines are the working table of the partner's open
// documents, one row each with its amount net of returns, what earlier settlements paid on it, what stays
// open and what this settlement pays; a save writes one settlement row per document paid.
//
// Invariants the form keeps:
//  - open amounts are computed from the documents' and returns' lines and the settlement rows, never stored:
//    each document and return counts at its total (kinds/document_total.h), as the open balances count it,
//    never at a header total stored earlier; a document whose open amount is exactly 0 is not listed;
//  - a return that names no document is a row of its own kind: it is never matched with a document or with
//    settlements of the same number;
//  - a save stores only rows paid above 0, none above its open amount, and at least one (one transaction);
//  - a hand-off never fills a stored settlement: it begins a new one;
//  - showing a document's goods lines uses the form's own table, never the document forms' scratch lines.
#include "frames/document_entry.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTableView;

struct SettlementSide {
    QString instanceName;  // "in_fkForm"
    QString caption;       // "进仓付款"
    // The settlement's kind: its rights key and its table, one row per settlement number and paid document,
    // the header on every row.
    const DocumentKind* kind = nullptr;
    frames::PartnerDescriptor partner;
    QString partnerLabel;  // "供货单位"
    QString word;          // "付款": the number's, department's, method's, source's and type's word
    QString remarkLabel;   // "备注"
    QString remarkControl;  // "ExplainEdit" takes the chosen input method; another name takes none

    // The settlement table's columns.
    QString dateColumn;            // "fk_date"
    QString moneyColumn;           // "fk_money"
    QString documentColumn;        // "in_code"
    QString documentDateColumn;    // "in_date"
    QString documentPersonColumn;  // "in_name": the document's handler, in the working table as well
    QString methodColumn;          // "fk_type"
    QString typeColumn;            // "fk_lx"
    QString sourceColumn;          // "fk_source"
    QString checkColumn;           // "fk_check"
    QString typeList;              // the base field of the type pick list: "fk_type"

    // The kinds of the partner's documents and of the returns against them, each valued at its total.
    const DocumentKind* document = nullptr;  // In
    const DocumentKind* returns = nullptr;   // Togf
    QString returnLink;      // "in_code"
    QString documentKind;    // "进仓": a document's row in the working table
    QString returnKind = QStringLiteral("退货");  // a return that names no document

    // The working table and the titles of its shown columns (code, date1, all_money, moneyed, unmoney,
    // sfk_money, then the person column when `personShown`).
    QString workTable;  // "in_fktemp"
    QStringList workTitles;
    bool personShown = true;

    // One listed document's goods lines, in the form's own table.
    QString viewButton;   // "in_allBitBtn"
    QString viewCaption;  // "查看进仓单"
    QString viewTable;    // "in_fkview"
    // The view table's fields and the SQL over the line `l` each is read from (goods names come from wzdm).
    std::vector<QPair<QString, QString>> viewFields;
    std::vector<ui::GridColumn> viewColumns;

    QString handOffTitle;    // "进仓单转进仓付款单"
    // The printout: the document's name after the firm's title, the working table's column titles and the
    // caption of this settlement's total.
    QString printName;        // "进仓付款单"
    QStringList printTitles;  // "进仓单号", "进仓日期", "需付金额", ...; a seventh prints the person column
    QString printTotal;       // "现付合计："
    QString printForm;       // A4
    QString print22x14Form;  // 22 x 14
    QString queryFormKey;    // "in_fk_cx"
    QString gridNote;        // a line under the grid; empty: none

    QString noDocuments;      // "下一张单" on an empty day: "没有进仓付款单"
    QString noDocumentsLast;  // "最后一张单" on an empty day: "没有进仓单"
    QString overpaid;         // "现付金额>未付款金额,不能存盘"
    QString nothingPaid;      // no row paid above 0

    QString table() const { return kind->headerTable; }
    QString documentTable() const { return document->headerTable; }
    QString linesTable() const { return document->linesTable; }  // one document's goods lines
    QString returnTable() const { return returns->headerTable; }
};

class SettlementForm : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    SettlementForm(SettlementSide side, QWidget* parent);
    ~SettlementForm() override;

    const SettlementSide& side() const { return side_; }
    static frames::EntryDescriptor entryDescriptor(const SettlementSide& side);

    // The partner's code for the shown name (exact); empty when none.
    QString partnerCodeShown();
    // Rebuilds the working table for the partner shown: its open documents and returns.
    bool rebuild();
    // Reads the hand-off in "code.txt" (made, empty, when missing); true when it was applied.
    bool readHandOff();
    // Shows the goods lines of the document in the current grid row, in the form's own table.
    void viewDocumentClick();
    // Whether the view of a document's lines stands in place of the working table.
    bool viewShown() const;
    QTableView* viewGrid() const { return viewGrid_; }

    // Sum of this settlement's amounts over the working table, as money.
    db::Currency paidTotal();
    // The number after the day's last stored one; on a day without settlements, after the number shown.
    QString nextNumber();

protected:
    void activation() override;
    void partnerChanged() override;
    void newDocumentBegun() override;
    void stateChanged() override;
    void headerLoaded(db::Table& header) override;

private:
    static bool anyRowOverpaid(const kinds::Draft& draft);
    static bool anyRowPaid(const kinds::Draft& draft);
    void showWorkTable();

    SettlementSide side_;
    bool rebuilding_ = false;
    db::Table view_;
    // The view table's lines, written through their own engine.
    std::unique_ptr<kinds::DraftLines> viewLines_;
    std::unique_ptr<ui::TableModel> viewModel_;
    QTableView* viewGrid_ = nullptr;
};
