/*
 * Builds the customer editor from the supplier editor: each static function takes the supplier's
 * version and changes only what customers need. discountValid() and cardHeldByAnother() hold the
 * two extra rules and serve the save checks, the file import and the finder alike, so the three
 * cannot drift apart.
 */
#include "txfdmform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/txfdm_cxform.h"
#include "platform/db/query.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using frames::MasterField;
using kinds::CheckGroup;
namespace checks = kinds::checks;

// Both positions must match where fileFormat() inserts the two columns, since importRow() finds
// the card and the discount by them.
constexpr int kCardColumn = 4;  // in the customer file
constexpr int kDiscountColumn = 5;

}  // namespace

frames::csv::Format TxfdmForm::fileFormat() {
    frames::csv::Format f = TgfdmForm::fileFormat();
    f.columns[0].title = u"客户代码"_s;
    f.columns[1].title = u"客户名称"_s;
    f.columns.insert(f.columns.begin() + 4, {{u"会员卡号"_s, u"card"_s}, {u"会员折扣"_s, u"card_rate"_s}});
    f.keyTitle = u"客户名称"_s;
    return f;
}

std::vector<MasterField> TxfdmForm::pageFields() {
    std::vector<MasterField> fields = TgfdmForm::pageFields();
    const auto region = std::find_if(fields.begin(), fields.end(),
                                     [](const MasterField& f) { return f.column == u"region"_s; });
    // The supplier fields must contain "region", as the position after it is used without a test.
    // The insertion invalidates iterators, so the mobile number is searched for only afterwards.
    fields.insert(region + 1,
                  {{.control = kCardEdit, .label = u"会员卡号"_s, .column = u"card"_s,
                    .inputMethod = MasterField::InputMethod::Off},
                   {.control = kDiscountEdit, .label = u"会员折扣"_s, .column = u"card_rate"_s,
                    .kind = MasterField::Kind::Number, .blank = u"100"_s, .emptyShows = u"100"_s,
                    .inputMethod = MasterField::InputMethod::Off, .invalidNumber = 100}});
    // The mobile number comes last, after the remark: Enter goes from the remark to it, and from it to "存盘".
    const auto mobile = std::find_if(fields.begin(), fields.end(),
                                     [](const MasterField& f) { return f.column == u"mobil"_s; });
    // Moves the mobile number to the end and the fields behind it one place forward: mobile, A, B
    // becomes A, B, mobile. The swaps below count from the end and so rely on this having been
    // done.
    std::rotate(mobile, mobile + 1, fields.end());
    std::swap(fields[fields.size() - 2].enter, fields.back().enter);
    std::swap(fields[fields.size() - 2].enterTarget, fields.back().enterTarget);
    return fields;
}

bool TxfdmForm::discountValid(const QString& text) {
    if (!TgrobalsForm::isfloat(text)) return false;
    const double rate = text.trimmed().toDouble();
    return rate >= 0 && rate <= 100;
}

bool TxfdmForm::cardHeldByAnother(const QString& card, const QString& ownCode) {
    if (card.isEmpty()) return false;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    // A card typed as "ab12" is looked up as "AB12" and so meets a stored "Ab12". Comparing a null
    // code with <> gives null and would hide that row; coalesce makes it count as another
    // customer.
    db::Query q(*database,
                u"select 1 from xfdm where upper(card) = :card and coalesce(code, '') <> :code limit 1"_s);
    q.bind(u"card"_s, TgrobalsForm::toUpperAscii(database->storedText(u"xfdm"_s, u"card"_s, card)));
    q.bind(u"code"_s, ownCode);
    if (!q.exec()) {
        grobalsForm->error_db(u"xfdm"_s);
        return false;
    }
    return !q.eof();
}

frames::MasterDescriptor TxfdmForm::descriptor() {
    frames::MasterDescriptor s = TgfdmForm::descriptor();
    s.instanceName = u"xfdmForm"_s;
    s.caption = u"客户资料"_s;
    s.table = u"xfdm"_s;
    s.tableObject = dm1 ? &dm1->xfdmTable : nullptr;
    s.rightsKey = u"xfdm"_s;
    s.fields = pageFields();
    s.checks[0].checks.push_back(
        {kDiscountMessage, [](const kinds::Draft& d) { return !discountValid(d.field(kDiscountEdit)); }, kDiscountEdit});
    // The card is held by one customer only: while adding against every customer, while changing against
    // the others.
    s.checks.push_back({.run = CheckGroup::Run::WhenPassed,
                        .checks = {{kCardMessage,
                                    [](const kinds::Draft& d) {
                                        // A new record has no saved key, so its typed code is used
                                        // in stored form. A changed one goes by its saved key: if
                                        // "0007" is being recoded to "0008", the typed code would
                                        // find the customer's own row and refuse its card.
                                        const QString own = d.rowid == 0 ? d.storedText(u"code"_s, kCodeEdit)
                                                                         : d.savedKey;
                                        return cardHeldByAnother(d.field(kCardEdit), own);
                                    },
                                    kCardEdit}}});
    // Sales slips, counter sales and cash sales keep the customer; orders and returns do not.
    s.usage = {{u"show_name"_s, u"xfdm"_s}};
    // Works on a copy of the supplier's file settings, so everything except the columns is kept;
    // the supplier descriptor must therefore have them set.
    frames::MasterCsv file = *s.csv;
    file.format = fileFormat();
    s.csv = file;
    s.countTitle = u"客户总数："_s;
    s.findRights = frames::MasterDescriptor::FindRights{u"xfdm_cx"_s, u"xfdm_cx"_s, u"对不起,你无权使用"_s};
    return s;
}

TxfdmForm::TxfdmForm(QWidget* parent) : TgfdmForm(descriptor(), parent) {}

frames::csv::RowVerdict TxfdmForm::importRow(const QStringList& values) {
    QStringList row = values;
    while (row.size() <= kDiscountColumn) row << QString();
    // Short rows have been padded to six cells by now, so a row of four cells gets an empty card
    // and the discount 100. This must come before the discount test, which looks at the filled-in
    // value.
    if (row[kDiscountColumn].trimmed().isEmpty()) row[kDiscountColumn] = u"100"_s;
    // Held to the editor's rules, refused and counted: a discount from 0 to 100, a card no other customer holds.
    if (!discountValid(row[kDiscountColumn]))
        return {frames::csv::RowOutcome::Failed, kDiscountColumn, u"不是0到100之间的数"_s};
    // The row's own code is left out of the look-up, so a row that repeats a stored customer with
    // its card is not refused here but goes on to the supplier import.
    if (cardHeldByAnother(row[kCardColumn], row[0]))
        return {frames::csv::RowOutcome::Failed, kCardColumn, u"已经有别的客户使用"_s};
    return TgfdmForm::importRow(row);
}

// The caller owns the finder although this form is its parent; Qt detaches a child that is
// destroyed first, so it is not deleted twice.
std::unique_ptr<ui::Form> TxfdmForm::makeFinder() { return std::make_unique<Txfdm_cxForm>(this); }
