#pragma once
// `Tkc_alarmForm` ("库存告警表"): the running stock's rows that have reached the goods item's upper alarm
// limit, or fallen to its lower one, in one warehouse, in every warehouse, or summed per goods item over the
// warehouses where it alarms; written into kc_alarm with the limit reached, shown and printed. One instance
// is made at start-up; the command makes its own.
#include "reports/stock_list.h"

class QComboBox;

class Tkc_alarmForm : public reports::StockListForm {
    Q_OBJECT

public:
    explicit Tkc_alarmForm(QWidget* parent = nullptr);

    static reports::StockListDescriptor listDescriptor();
    // Registers the form under the launcher's form key "kc_alarm".
    static void registerLauncher();

    // The "查询方式" list afresh: "上限告警", "下限告警"; no choice left.
    void seek_typeBoxEnter();

protected:
    bool searchAllowed() override;
    bool fill(const reports::StockRequest& request) override;
    void print() override;

private:
    QComboBox* seek_typeBox = nullptr;
};

extern Tkc_alarmForm* kc_alarmForm;
