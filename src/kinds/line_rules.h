#pragma once
// The line rules of the kinds that keep their line amounts in the scratch lines (the sales slip, the cash
// sales slip, the till, the sales order), given the scratch table. Every rule is a set-based statement on
// that table; nothing here knows a widget, so a rule is tested on the table alone.
//
//  - Kept amounts: fields of the scratch line that hold an amount computed from the line's other fields, its
//    operands. The draft's lines (kinds/draft_lines.h) recompute them on every line an operation writes an
//    operand of. An amount the operator may type over is no operand, so it stays as typed until then.
//  - The member discount: the discount of lines scaled by a partner's member card.
#include "kinds/line_money.h"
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

namespace kinds {

struct LineRules {
    // A money amount the scratch line keeps: its field and the amount declared for it, whose SQL over the
    // line's own fields it is recomputed by (as a money column stores it: keptMoney).
    struct KeptAmount {
        QString field;  // "All_money"
        Amount amount;  // amounts::salesBeforeDiscount
    };
    QString scratchTable;
    std::vector<KeptAmount> kept;
    // The fields the kept amounts are computed from: a line whose operand is written is recomputed. A kept
    // amount the operator may type over is not among them, so what is typed stays.
    QStringList operands;
    // The discount field the member discount scales.
    QString rateField = QStringLiteral("Rate");

    bool isOperand(const QString& field) const { return operands.contains(field, Qt::CaseInsensitive); }
    // The kept amounts of the lines `where` selects (SQL over the scratch table, with `binds`; empty: every
    // line). False after a failed statement, `error` saying why.
    [[nodiscard]] bool recompute(db::Database& scratch, const QString& where = {},
                                 const QList<QPair<QString, QVariant>>& binds = {}, QString* error = nullptr) const;
    // The kept amounts of `lines`.
    [[nodiscard]] bool recomputeLines(db::Database& scratch, const db::RowidSet& lines, QString* error = nullptr) const;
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

}  // namespace kinds
