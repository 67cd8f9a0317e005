/*
 * Fills in the words that make Toutform the material return note; the constructor and
 * entryDescriptor both call turnWords, so a change reaches both.
 */
#include "warehouse/tturnform.h"

using namespace Qt::StringLiterals;

IssueNoteWords turnWords() {
    IssueNoteWords w;
    w.kind = DocumentKindId::Turn;
    w.instanceName = u"turnForm"_s;
    w.scratchTable = u"turn1"_s;
    w.word = u"退料"_s;
    w.nameTitle = u"商品名称"_s;
    w.typeTitle = u"商品规格"_s;
    w.priceTitle = u"单价"_s;
    w.pickButton = u"findBitBtn"_s;
    w.queryFormKey = u"turn_cx"_s;
    w.printForm = TturnForm::kPrintForm;
    w.print3Form = TturnForm::kPrint3Form;
    return w;
}

TturnForm::TturnForm(QWidget* parent) : Toutform(turnWords(), parent) {}
