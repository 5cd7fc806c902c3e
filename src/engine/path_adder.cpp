#include "engine/path_adder.h"

#include <algorithm>

#include "core/text_compare.h"

namespace velk {

void TPathAdder::AddPath(const QString& path) { Add(path, false); }

void TPathAdder::Add(const QString& path, bool walked) {
  TFileId id;
  if (!IsFolder(path, id)) {
    if (!walked || !IsExcluded(id)) AddRow(path);
    return;
  }
  // A stopped walk lists no more folders; the files it was given are still rows.
  if (StopAsked()) return;
  if (walked && !FollowsFolderLinks && IsSymbolicLink(path)) return;
  // Links can lead back into a folder being walked, or to one folder by many ways (2^n
  // ways through n folders each holding two links to the next): each folder is walked once.
  if (!Walked.insert(id).second) return;
  if (OnFolder) OnFolder(path);
  const QString folder = path.endsWith(u'/') ? path : path + u'/';
  std::vector<TFolderEntry> entries;
  const int error = ListFolder(folder, entries);
  // The file system's own order is hash order on Linux: sorted, two machines write lists
  // that compare line by line.
  std::sort(entries.begin(), entries.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
    const int folded = CompareTextAsciiCI(a.Name, b.Name);
    return folded != 0 ? folded < 0 : a.Name < b.Name;
  });
  for (const TFolderEntry& entry : entries) {
    if (StopAsked()) break;
    // Entries the listing shows to be no folder need no question to the file system, unless
    // their inode is the excluded file's.
    const QString entryPath = folder + entry.Name;
    if (entry.MayBeFolder) {
      Add(entryPath, true);
    } else if (!MayBeExcluded(entry.Inode)) {
      AddRow(entryPath);
    } else if (TFileId entryId; !IdentifyFile(entryPath, entryId) || !IsExcluded(entryId)) {
      AddRow(entryPath);
    }
  }
  // The folder's own row shows why it could not be listed: opening it fails the same way.
  if (error != 0) AddRow(path);
  if (OnRowsAdded) OnRowsAdded();
}

bool TPathAdder::MayBeExcluded(uint64_t inode) const {
  return std::any_of(Excluded.begin(), Excluded.end(), [inode](const TFileId& id) { return id.Inode == inode; });
}

void TPathAdder::AddRow(const QString& path) {
  if (IsSettled(path) || (Skips && Skips(path))) return;
  if (Rows.size() == Rows.capacity() && BeforeGrowth) BeforeGrowth();
  Rows.emplace_back(path);
}

bool TPathAdder::IsSettled(const QString& path) {
  if (SettledRows <= 0) return false;
  if (!SettledPathsBuilt) {
    SettledPaths.reserve(SettledRows);
    for (int i = 0; i < SettledRows; ++i) SettledPaths.insert(Rows[size_t(i)].Path);
    SettledPathsBuilt = true;
  }
  return SettledPaths.contains(path);
}

}  // namespace velk
