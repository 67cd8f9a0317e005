#pragma once
// Copying and removing folder trees for backup, restore and combining. Nothing here changes the process's
// current directory, where the side files live.
#include "status.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace os {

struct [[nodiscard]] CopyResult : Status {
    QStringList failedFiles;  // source entries that could not be copied
    QStringList keptFiles;    // target files already present, left as they were
};

// Copies every file and subfolder of `source` into `target`, creating `target` and its parents as needed.
// A file the target already holds is kept, not overwritten. A target that is the source itself or lies
// inside it is refused before anything is copied. Entries that cannot be copied (unreadable files, special
// files, links to folders, which are never followed, folders nested over 64 deep) do not stop the copy:
// they are listed in failedFiles and the result is a failure naming them.
CopyResult copyFolder(const QString& source, const QString& target);

// Removes `folder` with everything in it; a folder that is not there counts as removed. Links inside are
// removed, never followed. Refuses an empty name, the file-system root and a folder holding the current
// directory. What cannot be removed is named in the error.
Status removeFolderTree(const QString& folder);

// The absolute, clean path with every link of its existing part resolved; a part that does not exist yet is
// appended as written. Two spellings of one folder give the same text; no trailing "/" except for the root.
QString resolvedPath(const QString& path);
// Whether `path` is `folder` or lies inside it (both resolved); everything lies inside the root.
bool isSameOrInside(const QString& path, const QString& folder);
// Every file under `folder`, at any depth (folders themselves not counted).
int countFiles(const QString& folder);

// How a finished copy is put in the place of its target.
struct PlaceOptions {
    // False: the target is replaced whole (its old contents go). True: the copy's entries replace their
    // namesakes in the target and the target's other entries stay.
    bool keepOtherEntries = false;
    // Names in the target that go when the copy is put in place, even though the copy has none of them
    // (files that belong with a copied file, such as a database's logs).
    QStringList removeWithCopy = {};
    // Checks the finished copy in its fresh folder before anything of the target changes; a failure keeps
    // the target as it was.
    std::function<Status(const QString& copy)> check = {};
};

struct [[nodiscard]] PlacedCopy : Status {
    bool placed = false;      // the whole, checked copy stands at the target
    QStringList failedFiles;  // source entries that could not be copied
};

// Copies `source` into a fresh folder beside `target`, checks it (as many files as the source, then
// `options.check`) and only then puts it in place, so the target never holds a mix of two states. On any
// failure before the swap the target stays as it was and the fresh folder goes. The result is ok only when
// the copy is placed and nothing is left over to report.
PlacedCopy copyAndPlace(const QString& source, const QString& target, const PlaceOptions& options = {});

}  // namespace os
