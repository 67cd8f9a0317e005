#pragma once
// The ground of the sales tests: the purchase tests' small firm (goods, warehouses, the data module and the
// select dialogs, the super user on 15 March 2024) with a sales department and its salesperson, sales
// prices and discounts on the goods, three customers (one with a member card of 99 %, one whose name holds
// lower-case Latin letters) and the customer select dialog.
#include "../purchasing/purchase_fixture.h"
#include "masters/txfdmselform.h"

namespace sales_test {

using namespace Qt::StringLiterals;
using purchase_test::kGoodsA;  // sales price 87.5, discount 87.5 %
using purchase_test::kGoodsB;  // sales price 20, discount 95 %
using purchase_test::kBarcodeA;
using purchase_test::kGoneGoods;
using purchase_test::kStore;
using purchase_test::kToday;
using purchase_test::hasLines;

inline const QString kCustomer = u"华南商贸有限公司"_s;  // C00001, member card 99 %
inline const QString kLatinCustomer = u"abc商行"_s;       // C00002, no card
inline const QString kPlainCustomer = u"东方百货"_s;      // C00003, card rate 0

template <class Form>
class SalesFormTest : public purchase_test::DocumentFormTest<Form> {
protected:
    using Base = purchase_test::DocumentFormTest<Form>;
    void SetUp() override {
        Base::SetUp();
        this->sql("update wzdm set ck_show=87.5, rate_show=87.5 where code=:c", {{"c", kGoodsA}});
        this->sql("update wzdm set ck_show=20, rate_show=95 where code=:c", {{"c", kGoodsB}});
        this->sql("insert into department(department) values('销售部')");
        this->sql("insert into name(name, department) values('李娜', '销售部')");
        this->sql("insert into sfk(sfk_name) values('现金')");
        this->sql("insert into xfdm(code, unitname, card_rate, address, tel, fax, name, hc_tel, hc_address, hc_unitname) "
                  "values('C00001', :n, 99, '广州路8号', '020-8888', '020-9999', '陈经理', '020-7777', '货场路1号', '一号货场')",
                  {{"n", kCustomer}});
        this->sql("insert into xfdm(code, unitname, card_rate, tel) values('C00002', :n, 0, '010-1111')",
                  {{"n", kLatinCustomer}});
        this->sql("insert into xfdm(code, unitname, card_rate) values('C00003', :n, 0)", {{"n", kPlainCustomer}});
        customerDialog = std::make_unique<TxfdmselForm>();
        xfdmselForm = customerDialog.get();
    }
    void TearDown() override {
        this->form.reset();
        customerDialog.reset();
        xfdmselForm = nullptr;
        Base::TearDown();
    }

    // The customer dialog: the cursor on the customer's row, then "确定"; or "取消".
    void expectCustomerPick(const QString& code) {
        this->dialogs.expectModal(u"TxfdmselForm"_s, [code](QDialog& d) {
            auto* grid = findControl<QTableWidget>(&d, u"xfdmGrid"_s);
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 0) && grid->item(r, 0)->text() == code) grid->setCurrentCell(r, 1);
            clickButton(&d, u"okBitBtn"_s);
        });
    }
    void expectCustomerCancel() {
        this->dialogs.expectModal(u"TxfdmselForm"_s, [](QDialog& d) { clickButton(&d, u"cancelBitBtn"_s); });
    }

    void header(const QString& customer, const QString& store = kStore) {
        this->template ctl<QComboBox>("departmentBox")->setEditText(u"销售部"_s);
        this->template ctl<QComboBox>("name1Box")->setEditText(u"李娜"_s);
        this->template ctl<QComboBox>("storeBox")->setEditText(store);
        this->template ctl<QLineEdit>("xfmcEdit")->setText(customer);
    }

    std::unique_ptr<TxfdmselForm> customerDialog;
};

}  // namespace sales_test
