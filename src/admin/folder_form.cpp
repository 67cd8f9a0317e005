/*
 * Builds the common dialog around a folder chooser and leaves the actual work to a subclass's
 * okBitBtnClick. Each folder change travels from the chooser's signal to showChosen, which writes
 * it to the edit or the label, as the texts decide. On activation the title is completed and the
 * start button enabled.
 */
#include "admin/folder_form.h"

#include "admin/folder_chooser.h"
#include "core/grobals/tgrobals.h"
#include "platform/ui/widgets.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FolderForm::FolderForm(QWidget* parent, const FolderFormTexts& texts, const QString& start)
    : ui::Form(parent), texts_(texts) {
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    chooser_ = new FolderChooser(this, start);
    chooser_->setObjectName(u"folderChooser"_s);
    chosenLabel = new QLabel(texts.chosenPrefix, this);
    chosenLabel->setObjectName(u"chosenLabel"_s);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(chosenLabel);
    // Without the edit copyEdit stays null, and showChosen takes that as the sign to use the
    // label.
    if (texts.chosenInEdit) {
        copyEdit = new QLineEdit(this);
        copyEdit->setObjectName(u"copyEdit"_s);
        copyEdit->setReadOnly(true);
        chosen->addWidget(copyEdit, 1);
    }
    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, texts.startCaption);
    CancelBitBtn = ui::makeButton(this, u"CancelBitBtn"_s, u"取消"_s);
    setDefaultButton(okBitBtn);
    setCancelButton(CancelBitBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chooser_, 1);
    layout->addLayout(chosen);
    for (const QString& note : texts.notes) layout->addWidget(new QLabel(note, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    buttons->addWidget(CancelBitBtn);
    layout->addLayout(buttons);
    resize(460, 420);

    connect(chooser_, &FolderChooser::folderChanged, this, &FolderForm::showChosen);
    // The handler runs before accept, so it still finds the dialog open and the chosen folder
    // readable.
    connect(okBitBtn, &QPushButton::clicked, this, [this] {
        okBitBtnClick();
        accept();
    });
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The chooser set its folder in its own constructor, before the connection above, so the first
    // display is made by hand.
    showChosen(chooser_->folder());
}

QString FolderForm::chosenFolder() const { return chooser_->folder(); }

void FolderForm::FormActivate() {
    // Built from the stored caption and not the current title, so repeated activation does not add
    // the name twice.
    setWindowTitle(TgrobalsForm::withSoftwareName(texts_.caption));
    okBitBtn->setEnabled(true);
}

void FolderForm::showChosen(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    if (copyEdit) copyEdit->setText(shown);
    else chosenLabel->setText(texts_.chosenPrefix + shown);
}
