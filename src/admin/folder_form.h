#pragma once
// The frame of the maintenance forms that work on a folder the operator picks (backup, restore, combining):
// a drive box and folder list, a line that shows the chosen folder, notes, the start button `okBitBtn`
// (the form's OK button: the form closes after its handler, whatever the outcome) and `CancelBitBtn`.
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>

class FolderChooser;
class QLabel;
class QLineEdit;
class QPushButton;

struct FolderFormTexts {
    QString objectName;
    QString caption;
    QString startCaption;   // the start button
    QString chosenPrefix;   // shown before the chosen folder
    bool chosenInEdit;      // the chosen folder in the edit `copyEdit`, else in the prefix's label
    QStringList notes;      // texts under the folder list, in order
};

class FolderForm : public ui::Form {
    Q_OBJECT

public:
    FolderChooser* chooser() const { return chooser_; }
    // The folder the folder list currently shows.
    QString chosenFolder() const;

    // Appends the software name to the caption and enables the start button.
    virtual void FormActivate();
    virtual void okBitBtnClick() = 0;

protected:
    FolderForm(QWidget* parent, const FolderFormTexts& texts, const QString& start);
    void activation() override { FormActivate(); }
    QPushButton* startButton() const { return okBitBtn; }

private:
    void showChosen(const QString& folder);

    FolderFormTexts texts_;
    FolderChooser* chooser_;
    QLineEdit* copyEdit = nullptr;
    QLabel* chosenLabel;
    QPushButton* okBitBtn;
    QPushButton* CancelBitBtn;
};
