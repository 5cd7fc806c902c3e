/*
 * Shows a file in the file manager over D-Bus without waiting, opening its folder through the
 * caller's callback when the bus is missing or the call fails.
 */
#include "platform/file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/local_url.h"

namespace velk {

// "/a/b.iso" gives "/a/"; a bare "b.iso" gives lastIndexOf -1, so left(0) is empty.
QString FolderPartOf(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

void ShowItemInFileManager(const QString& path, QObject* context, std::function<void(const QUrl&)> openFolder) {
  const QUrl folderUrl = QUrl::fromEncoded(EncodedFileUri(FolderPartOf(path)));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    openFolder(folderUrl);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QString::fromLatin1(EncodedFileUri(path))} << QString();
  // Parenting the watcher to context deletes it with context, and connecting on context drops the
  // lambda then too.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [watcher, folderUrl, openFolder = std::move(openFolder)] {
                     if (watcher->isError()) openFolder(folderUrl);
                     watcher->deleteLater();
                   });
}

}  // namespace velk
