/*
 * Describes the goods picking dialog to the shared select dialog and supplies its one computed
 * column, the stock quantity. For a page of codes, extraCells() finds the warehouse once through
 * stockWarehouse() and then asks seek11() for each code in turn. The warehouse reaches the dialog
 * through a side file, so a caller must write it before the page is filled.
 */
#include "twzdmselform3.h"

#include "twzdm_addform.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"

using namespace Qt::StringLiterals;

TwzdmselForm3* wzdmselForm3 = nullptr;

namespace {
void tell(const QString& text) { ui::Dialogs::current().inform(text); }

// A stock quantity in its shortest decimal form.
QString quantityText(double num) { return QString::number(num, 'g', 15); }
}  // namespace

frames::SelectDialogDescriptor TwzdmselForm3::descriptor() {
    frames::SelectDialogDescriptor d;
    d.objectName = u"wzdmselForm3"_s;
    d.caption = u"选择商品"_s;
    d.table = u"wzdm"_s;
    d.order = u"code"_s;
    d.gridControl = u"wzdmGrid"_s;
    d.columns = {{u"商品代码"_s, u"code"_s, 150},
                 {u"商品名称"_s, u"name"_s, 220},
                 {u"规格"_s, u"shape"_s, 130},
                 {u"单位"_s, u"units"_s, 60}};
    d.findFields = {u"code"_s, u"name"_s, u"type"_s, u"shape"_s, u"short"_s, u"txm_code"_s};
    d.findInputMethod = frames::SelectDialogDescriptor::FindInputMethod::SwitchedOn;
    // The box lists category names and compares them with the goods' `type`, so goods and
    // categories are tied by name, not by category code.
    d.filter = {.control = u"wzdmlBox"_s,
                .label = u"商品类别"_s,
                .column = u"type"_s,
                .listTable = u"wzdml"_s,
                .listColumn = u"name"_s,
                .clearedAtOpening = true,
                .inputMethodOff = true};
    d.pageRows = PageRows;
    d.nothingTicked = u"没有选择商品"_s;
    d.extraTitle = u"库存数量"_s;
    d.extraWidth = 90;
    d.addRightsKey = u"wzdm"_s;
    // The global is read when the add dialog is asked for, not when the descriptor is built, so
    // the two forms may be made in either order.
    d.addDialog = [] { return static_cast<ui::Form*>(Wzdm_addform); };
    return d;
}

TwzdmselForm3::TwzdmselForm3(QWidget* parent) : frames::SelectDialog(descriptor(), parent) {}

QStringList TwzdmselForm3::extraCells(const QStringList& codes) {
    // The file is read once a page; a file that cannot be read shows every item's stock as in no warehouse.
    const QString store = stockWarehouse().value_or(QString());
    QStringList cells;
    // One cell is added per code, in the order given, so cells and goods stay in step. An empty
    // warehouse name, whether from an empty file or a failed read, makes seek11() take the first
    // stock row of the item.
    for (const QString& code : codes) cells << seek11(code, store);
    return cells;
}

std::optional<QString> TwzdmselForm3::stockWarehouse() {
    const QString file = QLatin1String(os::kCode1File);
    const os::SideFileLine read = os::readSideFileFirstLine(file);
    if (read.ok()) return read.line;
    // A missing file means that no warehouse was chosen: it is created empty and an empty name
    // returned. Only a real read or write failure gives nullopt.
    if (read.status == os::SideFileStatus::Missing) {
        const os::Status made = os::writeSideFile(file, {});
        if (made) return QString();
        tell(made.error);
        return std::nullopt;
    }
    tell(read.error);
    return std::nullopt;
}

QString TwzdmselForm3::seek11(const QString& code, const QString& store) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return u"0"_s;
    db::Query q(*database, u"select store,num from kc_name_all where code1=:id1"_s);
    q.bind(u"id1"_s, code);
    QString shown = u"0"_s;
    if (q.exec()) {
        // The query already stands on its first row after exec(), so eof() is tested before the
        // first next(); calling next() at once would skip that row.
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
            if (store.isEmpty() || q.value(0).asString() == store) {
                shown = quantityText(q.value(1).asFloat());
                break;
            }
        }
    }
    // Tested after the loop so that it covers a failure while stepping through rows as well as a
    // failed exec(); a quantity already found is then dropped for "0".
    if (!q.errorText().isEmpty()) {
        tell(u"数据库出错,恢复原来数据库"_s);
        grobalsForm->error_db(u"kc_name_all"_s);
        return u"0"_s;
    }
    return shown;
}
