#pragma once
// `TmycompanyForm` ("公司信息"): the own company's one record, on the full-page master record editor with
// "存盘" and "退出" alone. Saving also makes the company name the print title (`userunit`.`userunit`) that
// every printout puts before the document's name; leaving the form copies nothing.
#include "frames/master_editor.h"

class TmycompanyForm : public frames::MasterEditor {
    Q_OBJECT

public:
    explicit TmycompanyForm(QWidget* parent = nullptr);

    static frames::MasterDescriptor descriptor();

    // The pattern's operations under this form's names.
    void companeytoedit() { recordtoedit(); }
    bool edittomycompany() { return edittorecord1(); }

protected:
    bool recordWritten() override;
};
