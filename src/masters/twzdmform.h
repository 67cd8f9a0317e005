#pragma once
// `TWzdmform` ("商品名称  "): the goods master, on the full-page variant of the master record editor. What
// belongs to goods alone: a new item's code is numbered within its category when the category is picked,
// "生成条形码" continues the category's last code into both the code and the barcode, an item on an inbound
// note or a sales line is not deleted, and "打印" previews the goods list.
#include "frames/master_editor.h"

#include <QString>

class TWzdmform : public frames::MasterEditor {
    Q_OBJECT

public:
    explicit TWzdmform(QWidget* parent = nullptr);

    // The editor's data: the 23 fields in tab order, save and duplicate tests, usage test, goods file.
    static frames::MasterDescriptor descriptor();
    // The page of fields, in tab order; the category box lists `categories` (none when null). The goods
    // add dialog offers the same page.
    static std::vector<frames::MasterField> pageFields(db::Table* categories);
    // The tests of "存盘", the two prices tested by `price` (a number, or an amount the money type holds); the
    // duplicate tests run only on a record being added.
    static std::vector<kinds::CheckGroup> saveChecks(kinds::Check (*price)(QString control, QString message));
    // The goods file of 28 columns; its key title is "商品名称".
    static frames::csv::Format fileFormat();

    // The pattern's operations under this editor's names.
    void wzdmtoedit() { recordtoedit(); }
    bool edittowzdm1() { return edittorecord1(); }

    // Category box: entered (its list refilled, its text kept) and changed by picking or typing.
    void wzdmlBoxEnter();
    void wzdmlBoxChange(const QString& text);

    // "生成条形码": while adding, the code after the last code (in code order) of the goods of the
    // category in the box goes into both the code and the barcode field; both become empty for a category
    // no goods item has.
    void txmBitBtnClick();
    // The code that follows the last goods code of `category`: empty when no goods item is of it. False,
    // with `code` as it came, when that code does not end in four digits or the goods cannot be read.
    bool codenext_wzdm_txm(const QString& category, QString& code);

    // "打印": the goods list in the preview, or "没有数据，不能打印".
    void printBitBtnClick();
    void print1();

protected:
    void fieldEdited(const frames::MasterField& field) override;
    std::unique_ptr<ui::Form> makeFinder() override;
};
