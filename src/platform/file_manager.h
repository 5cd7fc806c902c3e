#pragma once
// Showing a file in the desktop's file manager with the file selected.

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace velk {

// Asks the file manager over the session bus (org.freedesktop.FileManager1.ShowItems) to
// show `path` selected, without waiting for it. When there is no session bus, no such
// service or an error reply, `openFolder` is called with the URL of the folder part of the
// path (up to its last "/"), on `context`'s thread; nothing is called once `context` is gone.
void ShowItemInFileManager(const QString& path, QObject* context, std::function<void(const QUrl&)> openFolder);

// The folder part of a path, up to and including its last "/"; empty when it has none.
QString FolderPartOf(const QString& path);

}  // namespace velk
