#pragma once
// `TturnForm` ("退料单"): the material return note, goods a department brings back into a warehouse after
// they were issued. It is the issue note's form with its own words: the kind (tables turn_name, turn_all and
// turn1, stock sign +1), the word "退料" its captions, labels and messages are made of, its grid titles,
// its query and its two layouts (A4 without money, 210 x 140 mm with money and capitals).
#include "warehouse/toutform.h"

// The material return's words of the issue note's family.
IssueNoteWords turnWords();

class TturnForm : public Toutform {
    Q_OBJECT

public:
    explicit TturnForm(QWidget* parent = nullptr);

    static frames::EntryDescriptor entryDescriptor() { return wordsDescriptor(turnWords()); }

    static inline const QString kPrintForm = QStringLiteral("TturnprintForm");    // "打印", A4
    static inline const QString kPrint3Form = QStringLiteral("Tturnprint3Form");  // "打印3", 210 x 140 mm

    void toturn(const QString& number) { loadDocument(number); }
    // "查找单号" here is the goods picker without a price (the issue note's "查找单号"), not a number look-up.
    void findBitBtnClick() { BitBtn1Click(); }
};
