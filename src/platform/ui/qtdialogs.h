#pragma once
// The real Dialogs: QMessageBox, QFileDialog and QDialog::exec().
#include "dialogs.h"

#include <QStringList>

namespace ui {

class QtDialogs final : public Dialogs {
public:
    void message(const QString& caption, const QString& text, BoxIcon icon) override;
    bool confirm(const QString& text) override;
    int execModal(QDialog& form) override;

protected:
    std::optional<QString> chooseFile(FileDialogKind kind, const FileRequest& request) override;
};

// "csv file|*.csv|all|*.txt;*.log" -> {"csv file (*.csv)", "all (*.txt *.log)"}; a description without a
// pattern is dropped.
QStringList qtNameFilters(const QString& filter);

}  // namespace ui
