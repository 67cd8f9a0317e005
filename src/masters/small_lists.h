#pragma once
// The short lists other forms offer in their drop-down boxes, each edited in place on the grid list form:
// regions, currencies (with the default currency), payment kinds, the pick lists and the units of measure.
#include "frames/grid_list.h"

class QComboBox;

// `TregionForm` ("地区 "): the region names of the supplier and customer boxes, with the one-column file.
class TregionForm : public frames::GridListForm {
    Q_OBJECT

public:
    explicit TregionForm(QWidget* parent = nullptr);
    static frames::GridListDescriptor descriptor();
};

// `TrmbForm` ("币种汇率"): the currencies; "存盘" marks the currency in "默认货币" as the default one.
class TrmbForm : public frames::GridListForm {
    Q_OBJECT

public:
    explicit TrmbForm(QWidget* parent = nullptr);
    static frames::GridListDescriptor descriptor();

    QComboBox* rmbBox() const { return rmbBox_; }
    // Entering the box: every currency name, in table order; the text is kept.
    void rmbBoxEnter();

protected:
    // The default-currency walk: every row gets "是" when its name is the box's text, else "否".
    void storing() override;

private:
    QComboBox* rmbBox_ = nullptr;
};

// `TsfkForm` ("收付款方式"): the payment and receipt methods.
class TsfkForm : public frames::GridListForm {
    Q_OBJECT

public:
    explicit TsfkForm(QWidget* parent = nullptr);
    static frames::GridListDescriptor descriptor();
};

// `TbaseForm` ("选择项目"): five pick lists side by side; the lists no form edits stay out of sight and
// are kept by "删除".
class TbaseForm : public frames::GridListForm {
    Q_OBJECT

public:
    explicit TbaseForm(QWidget* parent = nullptr);
    static frames::GridListDescriptor descriptor();
};

// `TunitsForm` ("计量单位"): the units of measure, with the one-column file.
class TunitsForm : public frames::GridListForm {
    Q_OBJECT

public:
    explicit TunitsForm(QWidget* parent = nullptr);
    static frames::GridListDescriptor descriptor();
};
