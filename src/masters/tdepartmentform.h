#pragma once
// `TdepartmentForm` ("部门资料") and `TckForm` ("仓库资料"): two short lists of a name and one more field,
// on the grid variant of the master record editor. Documents, staff and the running stock refer to a
// department or a warehouse by its name, so a name is added, shown and deleted, and the grid only shows.
#include "frames/master_editor.h"

class TdepartmentForm : public frames::MasterEditor {
    Q_OBJECT

public:
    enum class List { Departments, Warehouses };

    explicit TdepartmentForm(QWidget* parent = nullptr) : TdepartmentForm(List::Departments, parent) {}
    TdepartmentForm(List list, QWidget* parent);

    // Departments: name and short name (at most 4 bytes), each unique.
    static frames::MasterDescriptor departments();
    // Warehouses: name (at most the running stock's 10 bytes) and location, each unique.
    static frames::MasterDescriptor warehouses();

    // The pattern's operations under the editors' names.
    void departmenttoedit() { recordtoedit(); }
    bool edittodepartment() { return edittorecord1(); }
    void cktoedit() { recordtoedit(); }
    bool edittock() { return edittorecord1(); }
};

// The warehouse editor is the department editor on the warehouse list.
class TckForm : public TdepartmentForm {
    Q_OBJECT

public:
    explicit TckForm(QWidget* parent = nullptr) : TdepartmentForm(List::Warehouses, parent) {}
};
