#pragma once
// The first lines of the hand-off files ("code.txt") from a document form to the settlement form it opens:
// the document form writes the title, the settlement form applies only a file that begins with its own.
#include <QString>

namespace frames {

inline const QString kInboundToPaymentTitle = QStringLiteral("进仓单转进仓付款单");  // inbound note to payment
inline const QString kSalesToReceiptTitle = QStringLiteral("销售单转销售收款单");    // sales slip to receipt

}  // namespace frames
