#pragma once
// The drive box and folder list of the maintenance forms. The drive box lists the mounted file systems; the
// folder list shows the chosen folder's subfolders, ".." first, and entering one (double click or Enter)
// makes it the chosen folder. Reading folders never changes the process's current directory, where the
// side files live.
#include <QString>
#include <QWidget>

class QComboBox;
class QListWidget;
class QListWidgetItem;

class FolderChooser : public QWidget {
    Q_OBJECT

public:
    FolderChooser(QWidget* parent, const QString& start);

    QString folder() const { return folder_; }
    // Makes `path` the chosen folder (as the operator reaches it); a path that is no folder is ignored.
    void setFolder(const QString& path);

signals:
    void folderChanged(const QString& folder);

private:
    void fillDrives();
    void fillFolders();
    void enter(QListWidgetItem* item);

    QComboBox* DriveComboBox1;
    QListWidget* DirectoryListBox1;
    QString folder_;
};
