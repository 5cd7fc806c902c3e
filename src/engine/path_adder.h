#pragma once
// Turns paths into rows: a folder is walked depth first, anything else becomes a row unless a
// settled row already has exactly that path. Each real folder is walked once per adder, however
// many paths and links lead to it; a folder that cannot be listed becomes a row itself, so its
// error shows.

#include <QSet>
#include <QString>
#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

#include "core/file_entry.h"
#include "platform/folder_listing.h"

namespace velk {

class TPathAdder {
 public:
  // Rows 0 .. settledRows - 1 are those new paths are checked against; rows added by this
  // adder are not.
  TPathAdder(TFileList& rows, int settledRows) : Rows(rows), SettledRows(settledRows) {}

  // Called with every folder path given to AddPath, walked ones included, before its walk; not
  // for a folder already walked.
  std::function<void(const QString& folder)> OnFolder;
  // Called after each folder's rows are appended, and before a row is appended to full
  // storage: a run that hashes rows while they are added publishes them, and moves the rows
  // only when no worker holds one.
  std::function<void()> OnRowsAdded;
  std::function<void()> BeforeGrowth;
  // Asked before each folder and each entry: true ends every walk, keeping the rows added; a
  // path given to AddPath that is no folder is still added.
  std::function<bool()> Stopped;

  // Files a walk leaves out wherever it meets them, by whatever name or link: the list being
  // written into the walked folders, whose old contents would otherwise fail every later check,
  // and the file it is written to meanwhile.
  std::vector<TFileId> Excluded;

  // Whether a link met in a walk that leads to a folder is walked into. An audit of a list's
  // folder does not: a link can lead out of the tree, or into a part of it walked already under
  // its own name. A link to a file is a file either way.
  bool FollowsFolderLinks = true;

  // Files a walk met that become no row, by path: the files a list names, when only those it
  // does not name are wanted. Asked on the walk's thread.
  std::function<bool(const QString& path)> Skips;

  void AddPath(const QString& path);

 private:
  void Add(const QString& path, bool walked);
  bool StopAsked() const { return Stopped && Stopped(); }
  bool IsExcluded(const TFileId& id) const { return std::find(Excluded.begin(), Excluded.end(), id) != Excluded.end(); }
  bool MayBeExcluded(uint64_t inode) const;
  void AddRow(const QString& path);
  bool IsSettled(const QString& path);

  TFileList& Rows;
  const int SettledRows;
  QSet<QString> SettledPaths;  // built on the first file, so each check is one look-up
  bool SettledPathsBuilt = false;
  std::unordered_set<TFileId, TFileIdHash> Walked;
};

}  // namespace velk
