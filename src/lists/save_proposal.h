#pragma once
// What the Save dialog proposes: a file name and the folder it opens in, following what the
// user did last (loaded a list, added a folder, changed the algorithm, saved).

#include <QString>

namespace velk {

struct TSaveProposal {
  QString FileName = QStringLiteral("Checksums");
  QString Folder;  // empty: the dialog's own choice
  bool SaveNameFixed = false;  // a list was loaded or a folder added since the last Clear All

  // Start-up and Clear All.
  void Reset();
  // The list's own name and folder.
  void ListLoaded(const QString& listPath);
  // The first folder added names the file and gives the folder (its parent); later ones
  // change nothing.
  void FolderAdded(const QString& folderPath);
  // The algorithm or encoding changed: the file type changes, so drop the folder part and the
  // last extension from the name.
  void SelectionChanged();
  // The full path of the file just saved.
  void SaveCompleted(const QString& chosenPath);
};

}  // namespace velk
