#pragma once
// `Toutform` ("领料单"): the issue note, goods handed out of one warehouse to a department and a person. It
// runs on the document entry form; what is its own is the descriptor (tables out_name, out_all and out1, no
// partner, stock sign -1, two printouts) and three additions: a picked line takes the goods' reference
// purchase price, "查找单号" picks goods without a price, and "统计" reprices every line at the goods'
// average purchase price over the inbound lines.
#include "frames/document_entry.h"

#include <QString>

class Toutform : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit Toutform(QWidget* parent = nullptr);
    ~Toutform() override;

    static frames::EntryDescriptor entryDescriptor();

    static inline const QString kPrintForm = QStringLiteral("ToutprintForm");    // "打印", A4
    static inline const QString kPrint3Form = QStringLiteral("Toutprint3Form");  // "打印3", 210 x 140 mm

    void toout(const QString& number) { loadDocument(number); }

    // "统计": every line priced at its goods' average purchase price.
    void tjBitBtnClick();
    // "查找单号": a second goods picker; the picked lines get no price.
    void BitBtn1Click();
    // The average purchase prices into the scratch lines, one goods item at a time; false after a failed
    // statement (the operator has seen the error step).
    [[nodiscard]] bool cal_jj_price();

protected:
    void beforeGoodsPick() override;
};
