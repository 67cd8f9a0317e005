#pragma once
// What the purchase documents' descriptors share: the tables a form opens with a day, the header fields a
// purchase document begins with, the goods columns every stored line keeps, and the query filters on
// supplier, warehouse and person.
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
std::vector<frames::StoredLineColumn> purchaseStoredGoodsColumns();

frames::QueryFilter supplierFilter(const frames::PartnerDescriptor& supplier, const QString& caption);
frames::QueryFilter warehouseFilter();
// "部门" narrowing "经手人": the person is what is tested.
frames::QueryFilter personFilter();
