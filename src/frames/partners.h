#pragma once
// The partners documents name, as one table: the supplier and the customer, each with its master table, the
// field shown, the code stored in a document's header and the controls that hold it. The entry form, the
// query form and the select dialogs all read a partner from here.
#include "kinds/checks.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace frames {

enum class PartnerId { Supplier, Customer };

struct PartnerDescriptor {
    // How the box's name is compared with the shown-name field when the name is tested as known.
    using Match = kinds::checks::NameMatch;
    PartnerId id = PartnerId::Supplier;
    QString label;               // "供货单位"
    QString control;             // the name box: "gfmcEdit"
    QString selectButton;        // its "选择" on an entry form: "selegfdmBitBtn"
    QString querySelectButton;   // its "选择" on a query form
    QString checkBox;            // the query form's check box: "gfmcCheckBox"
    QString hint = QStringLiteral("可以按关键字查找");
    QString masterTable;         // "gfdm"
    QString nameField = QStringLiteral("unitname");
    QString codeField = QStringLiteral("code");
    QString headerField;         // where a document's header keeps the partner's code: "gfdm"
    Match unknownMatch = Match::Exact;
    // Shows the partner select dialog; true when it ended with a pick (the first line of "code.txt" then
    // holds the picked code). Null: "选择" does nothing.
    std::function<bool(QWidget* parent)> pick = {};
};

// The partner's row. Its `pick` is empty: the subsystem that owns the select dialog sets it.
PartnerDescriptor partner(PartnerId id);

// Fails when no partner of `p`'s master has the draft's partner name, compared as `p.unknownMatch` says.
kinds::Check partnerUnknown(const PartnerDescriptor& p, QString message);

}  // namespace frames
