// Find New Files: the files of the checked list's folder that no row names become new rows,
// hashed with the list's algorithm, and a missing row whose digest a new row has reads where it
// moved. A file is named by the rule velk-cli's audit follows (ListNameKey).
#include <QSet>
#include <errno.h>

#include "engine/path_adder.h"
#include "lists/list_names.h"
#include "lists/new_rows.h"
#include "platform/current_folder.h"
#include "platform/file_identity.h"
#include "platform/resolved_folder.h"
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::miFindNewFilesClick() {
  if (CheckedListPath.isEmpty() || Running()) return;
  const QString folder = ResolvedFolder(RelativeBase);
  if (folder.isEmpty()) return;
  QSet<QString> named;
  named.reserve(qsizetype(FileList.size()));
  for (const TFileEntry& row : FileList) named.insert(ListNameKey(row.Path, folder));
  std::vector<TFileId> companions = ListCompanions(CheckedListPath);
  PrepareRun();
  NewRowsFrom = size_t(SettledRows);
  // The walk's thread asks its own copies.
  AddPathsAndRun({folder}, [named = std::move(named), folder, companions = std::move(companions)](TPathAdder& adder) {
    adder.Excluded = companions;
    // A link can lead out of the folder, or into a part of it walked under its own name.
    adder.FollowsFolderLinks = false;
    adder.Skips = [named, folder](const QString& path) { return named.contains(WalkedPathKey(path, folder)); };
  });
}

void TfrmMain::MarkNewFiles(size_t first) {
  const QString folder = ResolvedFolder(RelativeBase);
  const auto isMissing = [this](const TFileEntry& row) {
    TFileId id;
    return IdentifyFileOrError(AbsolutePath(row.Path, RelativeBase), id) == ENOENT;
  };
  // The new rows hold full paths; each is named as the list would name it.
  const auto shown = [&](size_t row) { return WalkedPathKey(FileList[row].Path, folder); };
  for (const TRowMovePair& pair : MarkNewRows(FileList, first, Choice.CaseApplies(), isMissing)) {
    TRowMove& to = Look.Moves[FileList[pair.Missing].Path];
    to.Missing = true;
    to.Other = to.Other.isEmpty() ? shown(pair.Found) : to.Other + QStringLiteral(", ") + shown(pair.Found);
    Look.Moves[FileList[pair.Found].Path] = {FileList[pair.Missing].Path, false};
  }
}

}  // namespace velk
