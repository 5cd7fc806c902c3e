/*
 * TSystemShell carries out the window's desktop requests through Qt's desktop services and the
 * platform's file-manager and trash helpers.
 */
#include "ui/shell.h"

#include <QDesktopServices>

#include "platform/file_manager.h"
#include "platform/trash.h"

namespace velk {

void TSystemShell::OpenUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void TSystemShell::ShowInFolder(const QString& path) {
  // When the file manager cannot select the file, its folder is opened through OpenUrl.
  ShowItemInFileManager(path, &Replies, [this](const QUrl& folder) { OpenUrl(folder); });
}

QString TSystemShell::MoveToTrash(const QString& path) { return MoveFileToTrash(path); }

}  // namespace velk
