#pragma once
// `TwzdmlForm` ("商品类别"): the goods categories, on the grid variant of the master record editor. Goods
// name their category by its name, and a goods code begins with it, so a category is added, shown and
// deleted, never changed; one that goods still use is not deleted.
#include "frames/master_editor.h"

class TwzdmlForm : public frames::MasterEditor {
    Q_OBJECT

public:
    explicit TwzdmlForm(QWidget* parent = nullptr);

    // The editor's data: fields, save tests, usage test, grid and category file.
    static frames::MasterDescriptor descriptor();
    // The category file: "商品类别代码", "商品类别名称", "简称", "计量单位", "备注".
    static frames::csv::Format fileFormat();

    // The pattern's operations under this editor's names.
    void wzdmltoedit() { recordtoedit(); }
    bool edittowzdml() { return edittorecord1(); }
    void codeEditChange() { keyEditChange(); }
    void unitBoxEnter();
    // One imported row: passed over when its code or its name is stored, else inserted as read.
    frames::csv::RowVerdict insettowzdml(const QStringList& values);

protected:
    void proposeKey(const QString& keyShownBefore) override;
    frames::csv::RowVerdict importRow(const QStringList& values) override { return insettowzdml(values); }
};
