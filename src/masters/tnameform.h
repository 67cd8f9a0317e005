#pragma once
// `TNameForm` ("员工资料"): the staff, on the full-page variant of the master record editor. A person is
// identified by name everywhere else (log-in, rights, documents' handlers), so neither a new nor a renamed
// person may take the name or staff number of another; a person who handled a document is kept. The
// password and the log-in permission are never written here.
#include "frames/master_editor.h"

class TNameForm : public frames::MasterEditor {
    Q_OBJECT

public:
    explicit TNameForm(QWidget* parent = nullptr);

    // The editor's data: the 17 fields in tab order, save and duplicate tests, usage tests, staff file.
    static frames::MasterDescriptor descriptor();
    // The staff file of 17 columns, "姓名" to "备注"; its key title is "工号".
    static frames::csv::Format fileFormat();

    // The pattern's operations under this editor's names.
    void nametoedit() { recordtoedit(); }
    bool edittoname1() { return edittorecord1(); }

protected:
    // Entering "性别", "部门", "学历" or "职称": every value of its source, empty ones too, in table order,
    // whatever the box shows; the box's text stays.
    void pickBoxEntered(QComboBox* box, const frames::MasterField& field) override;
};
