#pragma once
// `TremarksForm` ("说明"): the help memo of the editors and document forms. What is typed into it is not
// kept: every show starts from the fixed text.
#include "platform/ui/form.h"

class QPlainTextEdit;

class TremarksForm : public ui::Form {
    Q_OBJECT

public:
    explicit TremarksForm(QWidget* parent = nullptr);
    ~TremarksForm() override;

    // The openers' steps (the "帮助" buttons): make the memo, show it modally, free it.
    static void openModal();

    // The fixed help text, lines joined by "\n".
    static QString helpText();

protected:
    void activation() override;

private:
    QPlainTextEdit* Memo1;
};

// The memo while it exists.
extern TremarksForm* remarksForm;
