#include "platform/trash.h"

#include <errno.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/error_text.h"

namespace velk {

QString TrashFailureText(const QString& message) {
  // Qt gives only the system's words. A disk that has no trash folder and cannot get one (a
  // read-only mount, a removable disk) makes Qt fall back to the home trash, and the rename onto
  // that other disk fails as a cross-device link; a read-only disk whose trash folder exists
  // fails as read-only. Neither says anything a user can act on.
  if (message == ErrorText(EXDEV) || message == ErrorText(EROFS))
    return NoTrashFolderText();
  return message;
}

QString NoTrashFolderText() { return QStringLiteral("The file is on a read-only or removable disk without a trash folder"); }

QString TrashNotFoundText() { return QStringLiteral("The trash folder could not be found."); }

QString MoveFileToTrash(const QString& path) {
  // Qt 6.4 puts the file into a "trash" under the current folder, and reports success, when
  // the user's data folder does not exist yet; with the folder in place it uses the real trash.
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!dataFolder.isEmpty()) QDir().mkpath(dataFolder);
  QFile file(path);
  if (!file.moveToTrash()) return TrashFailureText(file.errorString());
  const QString moved = file.fileName();
  if (QFileInfo(moved).isRelative()) {
    // Not the trash: put the file back where it was rather than leave it in a stray folder.
    QFile::rename(moved, path);
    return TrashNotFoundText();
  }
  return {};
}

}  // namespace velk
