#pragma once
// The line rules of the kinds that keep their line amounts in the scratch lines (the sales slip, the cash
// sales slip, the till, the sales order), given the scratch table. Every rule is a set-based statement on
// that table; nothing here knows a widget, so a rule is tested on the table alone.
//
//  - The reach of an event (a goods pick, a scan, a typed goods code, an import, a take-over): the lines the
//    event fills and, at the events the kind names, recomputes. One answer serves both, so a fill never
//    leaves a line's kept amounts stale, and no line beyond the reach is touched.
//  - Kept amounts: fields of the scratch line that hold an amount computed from the line's other fields.
//    They are recomputed when one of their operands is typed and on the lines an event reaches, at the
//    events the kind names. An amount the operator may type over stays as typed until then.
//  - The per-goods copy: a value typed into one of the `copyTriggers` gives every line of the same goods item
//    the edited line's `copied` fields.
//  - The member discount: the discount of lines scaled by a partner's member card.
#include "platform/db/rowid_set.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace frames {

struct LineRules {
    // An amount the scratch line keeps: its field and its value as SQL over the line's own fields.
    struct KeptAmount {
        QString field;       // "All_money"
        QString expression;  // "Wz_num*Wz_price"
    };
    enum class Event { Pick, Scan, TypedGoods, Import, TakeOver };
    // Which lines an event reaches, from the lines it wrote.
    enum class Reach {
        TheLines,               // the lines it wrote alone
        EveryLineOfTheirGoods,  // every line naming a goods item one of them names
        EveryLine,
    };

    QString scratchTable;
    QString goodsField = QStringLiteral("Wz_code");
    std::vector<KeptAmount> kept;
    // The fields whose typed value recomputes the kept amounts. A kept amount the operator may type over is
    // not among them, so what is typed stays.
    QStringList operands;
    // A value typed into one of these gives every line of the goods item the edited line's `copied` fields;
    // the kept amounts of all those lines are recomputed then.
    QStringList copyTriggers;
    QStringList copied;
    // What a pick, and a goods code typed into a line, reach. A scan reaches its line alone, an import and a
    // take-over every line.
    Reach pickReach = Reach::EveryLineOfTheirGoods;
    // The events besides a typed operand that recompute the kept amounts of the lines they reach.
    std::vector<Event> recomputedOn;
    // The discount field the member discount scales.
    QString rateField = QStringLiteral("Rate");

    Reach reach(Event event) const;
    bool recomputes(Event event) const;
    // The kept amounts of the lines `where` selects (SQL over the scratch table, with `binds`; empty: every
    // line). False after a failed statement, `error` saying why.
    [[nodiscard]] bool recompute(db::Database& scratch, const QString& where = {},
                                 const QList<QPair<QString, QVariant>>& binds = {}, QString* error = nullptr) const;
    // The kept amounts of `lines`.
    [[nodiscard]] bool recomputeLines(db::Database& scratch, const db::RowidSet& lines, QString* error = nullptr) const;
    // The lines `event` reaches from `written` (rowids of the scratch table), in rowid order; nothing (with the
    // reason in `error`) when they cannot be read.
    [[nodiscard]] std::optional<db::RowidSet> reached(db::Database& scratch, Event event, const db::RowidSet& written,
                                                      QString* error = nullptr) const;
    // After the operator typed `field` of the line `rowid`: the per-goods copy and the recomputation the
    // field calls for. False after a failed statement.
    [[nodiscard]] bool cellChanged(db::Database& scratch, qint64 rowid, const QString& field,
                                   QString* error = nullptr) const;
    // Each of `lines` gets the member discount (kinds/member_discount.h) of the goods' own discount it
    // holds, under the member card `cardRate` (nothing: no card).
    [[nodiscard]] bool applyMemberDiscount(db::Database& scratch, const db::RowidSet& lines,
                                           std::optional<double> cardRate, QString* error = nullptr) const;
};

// The member card rate of the partner whose shown name is `name` (the first such row of `masterTable`), as
// stored (an empty one as 0; the member discount counts it); nothing when no partner has that name. False,
// with the reason in `error`, when the partner cannot be read.
[[nodiscard]] bool memberCardRate(db::Database& database, const QString& masterTable, const QString& nameField,
                                  const QString& cardField, const QString& name, std::optional<double>& rate,
                                  QString* error = nullptr);

// SQL for a kept amount that holds money: `expression` as a money column stores it, and nothing where it is
// out of money's range (so the grid and the save refuse the line instead of storing it wrapped).
QString keptMoney(const QString& expression);

}  // namespace frames
