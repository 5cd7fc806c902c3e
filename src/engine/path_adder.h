#pragma once
// Turns paths into rows: a folder is walked depth first, anything else becomes a row unless a
// settled row already has exactly that path.

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "core/file_entry.h"
#include "platform/folder_listing.h"

namespace velk {

class TPathAdder {
 public:
  // Rows 0 .. settledRows - 1 are those new paths are checked against; rows added by this
  // adder are not.
  TPathAdder(FileList& rows, int settledRows) : Rows(rows), SettledRows(settledRows) {}

  // Called with every folder path given to AddPath, walked ones included, before its walk.
  std::function<void(const QString& folder)> OnFolder;

  void AddPath(const QString& path);

 private:
  void WalkFolder(const QString& folder, const TFolderId& id);
  bool IsSettled(const QString& path);

  FileList& Rows;
  const int SettledRows;
  QSet<QString> SettledPaths;  // built on the first file, so each check is one look-up
  bool SettledPathsBuilt = false;
  std::vector<TFolderId> Walking;  // the folders being walked, outermost first
};

}  // namespace velk
