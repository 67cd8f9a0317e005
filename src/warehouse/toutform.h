#pragma once
// `Toutform` ("领料单"): the issue note, goods handed out of one warehouse to a department and a person. It
// runs on the document entry form; what is its own is the descriptor (tables out_name, out_all and out1, no
// partner, stock sign -1, two printouts) and three additions: a picked line takes the goods' reference
// purchase price, "查找单号" picks goods without a price, and "统计" reprices every line at the goods'
// average purchase price over the inbound lines.
//
// The material return note is this form with its own words: its kind and tables, the word ("退料" for
// "领料") its captions, labels and messages are made of, its grid titles and its two layouts.
#include "frames/document_entry.h"

#include <QString>
#include <vector>

// The words of one kind of the issue note's form.
struct IssueNoteWords {
    DocumentKindId kind = DocumentKindId::Out;
    QString instanceName = QStringLiteral("outform");
    QString scratchTable = QStringLiteral("out1");
    // Before "单", "日期", "仓库", "部门", "人": "领料单号", "领料仓库", "领料人".
    QString word = QStringLiteral("领料");
    // Grid titles of the goods name, its specification (规格) and its price.
    QString nameTitle = QStringLiteral("物资名称");
    QString typeTitle = QStringLiteral("物资规格");
    QString priceTitle = QStringLiteral("均价");
    // The object name of "查找单号", which here picks goods without a price.
    QString pickButton = QStringLiteral("BitBtn1");
    QString queryFormKey = QStringLiteral("out_cx");
    // The layouts: "打印" (A4) and "打印3" (210 x 140 mm).
    QString printForm = QStringLiteral("ToutprintForm");
    QString print3Form = QStringLiteral("Toutprint3Form");
};

class Toutform : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit Toutform(QWidget* parent = nullptr);
    Toutform(const IssueNoteWords& words, QWidget* parent);
    ~Toutform() override;

    static frames::EntryDescriptor entryDescriptor() { return wordsDescriptor(IssueNoteWords()); }
    // The words the form was made of (its printouts read the word).
    const IssueNoteWords& words() const { return words_; }
    // The form of `words` as data.
    static frames::EntryDescriptor wordsDescriptor(const IssueNoteWords& words);

    static inline const QString kPrintForm = IssueNoteWords().printForm;    // "打印", A4
    static inline const QString kPrint3Form = IssueNoteWords().print3Form;  // "打印3", 210 x 140 mm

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

private:
    IssueNoteWords words_;
};
