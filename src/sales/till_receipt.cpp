#include "sales/till_receipt.h"

#include "kinds/sales_money.h"
#include "platform/os/shell.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString generalNumber(double value) {
    if (value == 0) return u"0"_s;  // also -0
    // A figure of at most two decimals (every quantity and amount a receipt prints, nearly) written from
    // its hundredths: a decimal of up to 15 digits comes back from the nearest double unchanged, so this is
    // what 15 significant digits give, without their slow general conversion.
    if (std::abs(value) < 1e12) {
        const qint64 hundredths = std::llround(value * 100);
        if (double(hundredths) / 100 == value) {
            const qint64 whole = std::abs(hundredths) / 100, cents = std::abs(hundredths) % 100;
            QString text = hundredths < 0 ? u"-"_s : QString();
            text += QString::number(whole);
            if (cents != 0) {
                text += u'.';
                text += QChar(u'0' + int(cents / 10));
                if (cents % 10 != 0) text += QChar(u'0' + int(cents % 10));
            }
            return text;
        }
    }
    return QString::number(value, 'g', 15);
}

QStringList tillReceiptLines(const TillReceipt& r) {
    double quantity = 0;
    for (const kinds::LineValues& line : r.lines) quantity += line.number(u"Wz_num"_s).value_or(0);
    const QString total = generalNumber(quantity);
    const QString staff = u"  台号:"_s + r.till + u"  收银:"_s + r.operatorName + u"  核价:"_s + r.operatorName;

    QStringList out{
        u"       "_s + r.company + u"--信誉小票"_s,
        staff,
        u"  "_s + r.date + u" "_s + r.time,
        u"  No:"_s + r.number,
        u"======================="_s,
        u" 品   名      数  量      合  计"_s,
    };
    for (const kinds::LineValues& line : r.lines) {
        // The line's amount by the slip's own money rule, as the subtotal counts it.
        const QString amount = generalNumber(kinds::salesLineMoney(line).value_or(0));
        out << u" "_s + line.text(u"Wz_name"_s) + u"        "_s + generalNumber(line.number(u"Wz_num"_s).value_or(0)) +
                   u"          "_s + amount;
    }
    out << u"-------------------------"_s
        << u" 总数量:"_s + total + u"      总金额:"_s + r.subtotal + u"元"_s
        << u" 实收:"_s + r.received + u"元      找款:"_s + r.change + u"元"_s
        << QString()
        << u" 销售小票是退货唯一凭证请保留"_s
        << u"--------------------------"_s
        << u"            小**票**存**根"_s
        << staff
        << u"  "_s + r.date + u" "_s + r.time + u"  No:"_s + r.number
        << u"  总数量:"_s + total + u"      总金额:"_s + r.subtotal + u"元"_s
        << u"--------------------------"_s
        << r.footer
        << u"=========================="_s
        << QString();
    return out;
}

os::Status printTillReceipt(const TillReceipt& receipt) {
    return os::printPlainText(tillReceiptLines(receipt).join(u'\n') + u'\n');
}
