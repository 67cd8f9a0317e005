#pragma once
// Copying and removing folder trees for backup, restore and combining. Nothing here changes the process's
// current directory, where the side files live.
#include "status.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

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

// Copies `source` into a fresh folder ".<name>.part-*" beside `target`, checks it (as many files as the
// source, each the same bytes as its source file, then `options.check`) and only then puts it in place, so the
// target never holds a mix of two states. A target replaced whole is swapped with the copy in one step, and a
// new target is the copy renamed, so that a kill at any moment leaves the target whole, old or new, with at most
// a leftover beside it (see finishInterruptedSwap). Where the file system cannot swap two folders, the old target
// steps aside to ".<name>.old-*" first. On any failure before the swap the target stays as it was and the fresh
// folder goes. The result is ok only when the copy is placed and nothing is left over to report.
PlacedCopy copyAndPlace(const QString& source, const QString& target, const PlaceOptions& options = {});

// What finishing an interrupted copyAndPlace did at one target.
struct [[nodiscard]] SwapRepair : Status {
    QString putBack;        // the leftover whose contents now stand at the target; empty when none
    bool finished = false;  // that leftover was the new copy (the swap is finished), else the old contents
    QStringList removed;    // leftovers removed
};

// The folders in `folder` that copyAndPlace left a fresh copy or old contents beside ("<folder>/<name>").
QStringList foldersWithLeftovers(const QString& folder);

// Finishes or undoes what a kill left of copyAndPlace at `target`. A missing target gets a whole fresh copy
// from beside it, else its old contents back; a target that exists but is not whole gets the entries it lacks
// from a whole leftover. Once the target is whole its leftovers go; a fresh copy that is not whole is an
// unfinished copy and goes in any case. `isWhole` tells a whole folder; it is asked only when leftovers exist,
// so a target without any costs one listing of its parent.
SwapRepair finishInterruptedSwap(const QString& target, const std::function<bool(const QString& folder)>& isWhole);

// Test seams of copyAndPlace. `atStep` is called at each point a kill may fall on: "copying" after each file
// copied, "written" when the copy is complete and not yet compared, "checked" before it is put in place,
// "swapped" when it stands at the target with the old contents beside it, "aside" when the old target stepped
// aside and the copy is not yet in place (no swap in one step), "removing" after each entry removed from a tree.
// `noExchange` takes the path of a file system that cannot swap two folders in one step.
struct SwapHooks {
    std::function<void(std::string_view step, const QString& path)> atStep = {};
    bool noExchange = false;
};
void setSwapHooks(SwapHooks hooks);

}  // namespace os
