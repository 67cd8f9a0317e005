#pragma once
// What the transfer, loan and stock-taking documents share: lines of quantities (a stock-taking line also
// has a cost price) filled with the goods' names from the goods master, a quantity total shown as the sum
// stands, and a printout of the form's lines with the names looked up at print time under the header stored
// for the number.
#include "frames/document_entry.h"
#include "frames/document_print.h"
#include "kinds/line_money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace warehouse_moves {

// A line's quantity as typed (none when empty), and as it is stored: an empty quantity is stored as 0, so
// that a line never posts an empty amount into the running stock.
inline constexpr const kinds::Amount& quantityOf = kinds::amounts::quantity;
inline constexpr const kinds::Amount& quantityOrZero = kinds::amounts::quantityOrZero;
// A stock-taking line's money: quantity x cost price, none while either is empty.
inline constexpr const kinds::Amount& costMoney = kinds::amounts::quantityTimesPrice;
// A stock-taking line's cost price as it is stored: an empty one as 0.
inline constexpr const kinds::Amount& costPriceOrZero = kinds::amounts::priceOrZero;

// Picked, scanned or typed goods get their name, specification and unit, on the lines they were put on.
bool namesOnly(const QString& scratchTable, const QString& goodsField, const db::RowidSet& lines);

// What every one of these forms has: its names, kind and scratch table, goods named from the goods master
// through the goods dialog, a number that a saved one contains counting as saved, the header blanked after a
// save, a saved document deleted with its posting reversed, its lines emptied on close, its query form and
// one print button "打印" running `printRoutine`.
struct MoveWords {
    QString instanceName;
    QString caption;
    DocumentKindId kind;
    QString scratchTable;
    QString queryFormKey;
    QString printRoutine;
};
frames::EntryDescriptor moveDescriptor(const MoveWords& words);
// The frame's buttons for `descriptor` as it stands, without help, which none of these forms has.
std::vector<frames::EntryButton> buttonsWithoutHelp(const frames::EntryDescriptor& descriptor);

// The labels of a document whose kind is chosen per document (loan, stock-taking).
struct ChosenKindLabels {
    QString number;
    QString date;
    QString department;
    QString warehouse;
    QString numberControl = QStringLiteral("CodeEdit");
};
// A document of such a kind on moveDescriptor: the two `choices`, its header (number, dates, department,
// person, warehouse and remark, the entry person and the kind's type word, under the columns loan_name and
// check_name share), its lines saved with their kind and warehouse (with `withPrice`, their cost price), a
// scan setting its line to 1.
frames::EntryDescriptor chosenKindDescriptor(const MoveWords& words, std::vector<frames::KindChoice> choices,
                                             const ChosenKindLabels& labels, bool withPrice);

// What a printout of one of these documents takes from the form, as it shows the document.
struct MovePrintValues {
    QString number;
    QString linesTable;  // the form's scratch table
    QDate date1;
    QString store;
    QString person;
    QString explain;
    double quantityTotal = 0.0;
    std::optional<double> moneyTotal;  // stock-taking: the sum as it stands, unrounded
};
MovePrintValues movePrintValues(frames::DocumentEntryForm& form);

// The document's stored header (`headerColumns` of `kind`'s header table, by the whole number) and the
// form's lines: Wz_code, Wz_num, Remark, (with `withPrice`) Wz_price and the money Wz_money, and the goods
// master's wz_name1, wz_type1, wz_unit.
class MovePrintout : public frames::PrintForm {
public:
    using Layout = frames::PrintLayout (*)(const frames::PrintedDocument& document, const MovePrintValues& values);
    MovePrintout(const QString& objectName, const DocumentKind& kind, const QStringList& headerColumns,
                 bool withPrice, const MovePrintValues& values, Layout layout);
};

// "打印" on a form whose kind is chosen per document: the printout `Second` for the kind `second`, else
// `First`, previewed over the form when what it prints could be read.
template <class First, class Second>
void printChosenKind(frames::DocumentEntryForm& form, DocumentKindId second) {
    const MovePrintValues values = movePrintValues(form);
    std::unique_ptr<MovePrintout> printout;
    if (form.typeWord() == documentKind(second).typeWord) printout = std::make_unique<Second>(values);
    else printout = std::make_unique<First>(values);
    if (printout->ok()) printout->preview(&form);
}

// The lines' columns as every one of these printouts heads them: goods code (unless left out), name,
// specification under `typeTitle`, unit and quantity.
std::vector<frames::PrintColumn> goodsColumns(bool withCode, const QString& typeTitle);

}  // namespace warehouse_moves
