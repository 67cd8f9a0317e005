#pragma once
// What the purchase documents' descriptors share: the tables a form opens with a day, the header fields a
// purchase document begins with, and the goods columns every stored line keeps.
#include "frames/document_entry.h"
#include "frames/document_query.h"

#include <QString>
#include <vector>

// The data module's tables opened, where closed, whenever a purchase document form opens a day.
std::vector<db::Table*> purchaseDayTables();
// Number, document date, entry date, department and person, as every purchase document's header begins.
std::vector<frames::HeaderField> purchaseHeaderOpening(const QString& numberLabel, const QString& dateLabel,
                                                       const QString& departmentLabel, const QString& personLabel);
// Number, date, goods, quantity, price, tax rate and remark of a stored line, from the scratch line.
std::vector<frames::SavedLineColumn> purchaseStoredGoodsColumns();
