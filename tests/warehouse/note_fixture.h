#pragma once
// The ground of the material return, scrap note and note query tests: the purchase tests' small firm (one
// department with its person, two warehouses, two goods items), the warehouse forms registered, and the ways
// to open a note form of either kind, fill its header and set a warehouse's stock.
#include "purchasing/purchase_fixture.h"

#include "warehouse/warehouse_launchers.h"

#include <QComboBox>

namespace note_test {

using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

inline const QString kSaveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;
inline const QString kDepartment = u"采购部"_s;
inline const QString kPerson = u"王强"_s;
inline const QString kSecondStore = u"二号仓"_s;

class NoteTest : public DocumentFormTest<frames::DocumentEntryForm> {
protected:
    void SetUp() override {
        DocumentFormTest<frames::DocumentEntryForm>::SetUp();
        registerWarehouseLaunchers();
    }

    template <class Note>
    Note& openNote() {
        form.reset();
        auto note = std::make_unique<Note>();
        Note& shown = *note;
        form = std::move(note);
        form->show();
        return shown;
    }
    void header(const QString& department, const QString& person, const QString& store) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(person);
        ctl<QComboBox>("storeBox")->setEditText(store);
    }
    void stock(const QString& goods, const QString& store, double num) {
        sql("insert into kc_name_all(code1, store, num) values(:g, :s, :n)", {{"g", goods}, {"s", store}, {"n", num}});
    }
    QStringList stockRows() { return rows("kc_name_all", {"code1", "store", "num"}); }
    int count(const QString& table) { return scalar(u"select count(*) from "_s + table).toInt(); }
};

}  // namespace note_test
