#pragma once
// Copying and removing folder trees for backup, restore and combining. Nothing here changes the process's
// current directory, where the side files live.
#include "status.h"

#include <QString>
#include <QStringList>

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

}  // namespace os
