#pragma once
// Base of every form. A form is shown modally through Dialogs::execModal, so a test can drive it.
//
// Lifecycle: the opener constructs it (some forms live the whole run), showModal() shows it, the form closes
// by done()/accept()/reject()/close() (QDialog::finished is emitted on every way out), the owner frees it.
// firstActivation() runs once, at the first show; activation() runs at every show. A message box or another
// dialog closing over the form is not a show: typed values, the current record and counters survive it.
//
// Keys: Enter pressed where no control takes it presses the default button, and does nothing when the form
// has none; Escape presses the cancel button, and does nothing when the form has none. (A plain QDialog
// would press the first button on Enter and reject on Escape.)
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <optional>

namespace ui {

class Form : public QDialog {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);

    // Modal show through Dialogs::current(); returns the form's result.
    int showModal();

    // Ending the show from an activation hook takes effect once the show is complete, since a modal
    // loop cannot end before it has started.
    void done(int result) override;

    void setDefaultButton(QAbstractButton* button);
    void setCancelButton(QAbstractButton* button);
    QAbstractButton* defaultButton() const { return defaultButton_; }
    QAbstractButton* cancelButton() const { return cancelButton_; }

protected:
    virtual void firstActivation() {}
    virtual void activation() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool activated_ = false;
    bool inActivation_ = false;
    std::optional<int> doneDuringActivation_;
    QPointer<QAbstractButton> defaultButton_;
    QPointer<QAbstractButton> cancelButton_;
};

}  // namespace ui
