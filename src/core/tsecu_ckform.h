#pragma once
// `Tsecu_ckForm` ("用户注册"): the log-in form, made first at start-up and kept for the whole run; closing
// it ends the program. The operator picks an input method and an operator, types the password and
// confirms; a good password records the operator and shows the main form modally.
//
// Only the password test decides who is logged in: the operator it admits is handed to the services
// object (`grobalsForm->setOperator`), which every rights check reads. "name.txt" is still written for the
// forms that read the name, but editing it grants nothing.
#include "platform/ui/form.h"
#include "platform/ui/input_methods.h"

class LinkLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tsecu_ckForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tsecu_ckForm(QWidget* parent = nullptr);

    // Failed attempts so far plus one: 1 from the first activation on, never reset. The program ends when
    // it exceeds 3, i.e. at the third failed attempt.
    int failureCount() const { return failures_; }

    void FormCreate();
    // The first activation's steps: the failure count, the input methods, the first-run settings row.
    void FormActivate();
    void FormShow();
    void nameBoxEnter();
    void ComboBox1Change(const QString& text);
    [[nodiscard]] bool OpenIme(const QString& name);
    void yesBitBtnClick();
    void ok1();
    // Tests the typed password for the operator found by `field` = `value` in `table` and, when it is
    // right, logs the operator in. False when the attempt failed or a step after the test failed.
    [[nodiscard]] bool checksecu(const QString& table, const QString& field, const QString& value);
    void aboutBitBtnClick();
    void about1();
    void netwareLabelClick();
    void FormMouseMove();
    // The form closes: the program ends.
    void FormClose();

protected:
    void firstActivation() override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The data module's `name` and `userunit` tables, opened when closed; false (told) when one cannot be.
    [[nodiscard]] bool openTables();
    // The settings row of a first run: firm name and super user, with the first password stored hashed.
    void makeFirstRunRow();
    void failedAttempt();
    // Records the operator the password test admitted; false (told) when a write failed.
    [[nodiscard]] bool recordOperator(const QString& name);

    QComboBox* nameBox;
    QLineEdit* SecuEdit;
    QComboBox* ComboBox1;
    QLabel* Label1;
    LinkLabel* netwareLabel;
    QPushButton* YesBitBtn;
    QPushButton* aboutBitBtn;

    ui::InputMethods inputMethods_;
    int failures_ = 0;
};

extern Tsecu_ckForm* secu_ckForm;
