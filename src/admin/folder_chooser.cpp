/*
 * Lets the operator walk the file system with a drive box and a folder list that follow one shared
 * value, folder_. Drive choices, list entries and outside callers all go through setFolder, which
 * checks the path, stores it, refreshes both widgets and then signals the change.
 */
#include "admin/folder_chooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FolderChooser::FolderChooser(QWidget* parent, const QString& start) : QWidget(parent) {
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(u"DriveComboBox1"_s);
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(u"DirectoryListBox1"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(DirectoryListBox1, 1);

    fillDrives();
    connect(DriveComboBox1, &QComboBox::activated, this,
            [this](int index) { setFolder(DriveComboBox1->itemData(index).toString()); });
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, &FolderChooser::enter);
    // This first folderChanged goes out before an owner can connect, so the owner has to read
    // folder() once itself.
    setFolder(QFileInfo(start).isDir() ? start : QDir::rootPath());
}

void FolderChooser::setFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir()) return;
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    const QString root = QStorageInfo(folder_).rootPath();
    {
        const QSignalBlocker quiet(DriveComboBox1);
        // A root that is not in the box gives -1, and the box then keeps its current entry.
        const int drive = DriveComboBox1->findData(root);
        if (drive >= 0) DriveComboBox1->setCurrentIndex(drive);
    }
    fillFolders();
    emit folderChanged(folder_);
}

void FolderChooser::fillDrives() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
    if (!roots.contains(QDir::rootPath())) roots.prepend(QDir::rootPath());
    roots.sort();
    // The text is for display; the untouched root kept as item data is what findData compares.
    for (const QString& root : roots) DriveComboBox1->addItem(QDir::toNativeSeparators(root), root);
}

void FolderChooser::fillFolders() {
    DirectoryListBox1->clear();
    const QDir dir(folder_);
    if (!dir.isRoot()) DirectoryListBox1->addItem(u".."_s);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) DirectoryListBox1->addItem(name);
}

void FolderChooser::enter(QListWidgetItem* item) {
    if (!item) return;
    // The name is copied out first because setFolder clears the list, which deletes the item.
    const QString name = item->text();
    // From /data/a, ".." leads to /data and "b" to /data/a/b.
    setFolder(name == u".."_s ? QFileInfo(folder_).absolutePath() : QDir(folder_).filePath(name));
}
