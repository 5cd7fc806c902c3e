#include "platform/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace velk {

QString MoveFileToTrash(const QString& path) {
  // Qt 6.4 puts the file into a "trash" under the current folder, and reports success, when
  // the user's data folder does not exist yet; with the folder in place it uses the real trash.
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!dataFolder.isEmpty()) QDir().mkpath(dataFolder);
  QFile file(path);
  if (!file.moveToTrash()) return file.errorString();
  const QString moved = file.fileName();
  if (QFileInfo(moved).isRelative()) {
    // Not the trash: put the file back where it was rather than leave it in a stray folder.
    QFile::rename(moved, path);
    return QStringLiteral("The trash folder could not be found.");
  }
  return {};
}

}  // namespace velk
