#pragma once
// `TbackupForm` ("数据备份") copies the database folder into a folder the operator picks and refreshes the two
// rolling copies beside the database folder (its name with "1" and "2" appended). `TrestoreForm` ("数据恢复")
// replaces the database folder with a backup the operator picks.
//
// The closed database to be copied gets SQLite's integrity check once; a damaged one is not copied. Every
// copy is made into a fresh folder beside its target, checked (as many files as the database folder, each the
// same bytes) and only then swapped into place, so a target never holds a mix of an old and a new copy, a kill
// never leaves it missing, and a failed restore leaves the database as it was. A swap a kill interrupted is
// finished before the next backup.
#include "admin/folder_form.h"

class TbackupForm : public FolderForm {
    Q_OBJECT

public:
    explicit TbackupForm(QWidget* parent = nullptr);
    void FormActivate() override;
    void okBitBtnClick() override;

    // Why `target` may not take a backup of `database`, empty when it may; `work` is the folder of the
    // side files.
    static QString refusal(const QString& target, const QString& database, const QString& work);

private:
    QString work_;  // the current directory when the form opened
};

class TrestoreForm : public FolderForm {
    Q_OBJECT

public:
    explicit TrestoreForm(QWidget* parent = nullptr);
    void okBitBtnClick() override;
};

