#include "platform/local_url.h"

#include <QDir>

#include "platform/native_path.h"

namespace velk {

QString LocalPathFromUrl(const QUrl& url) {
  // The fully encoded path is ASCII, so toLatin1 loses nothing; decoding the escapes gives the raw
  // name bytes, "%C3%A9" giving é and "%FF" keeping the byte 0xFF.
  return PathFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

TLocalPaths LocalPathsFromUrls(const QList<QUrl>& urls) {
  TLocalPaths taken;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QString path = LocalPathFromUrl(url);
    if (path.isEmpty()) continue;
    (NativeFromPath(path).size() <= kMaxPathBytes ? taken.Paths : taken.TooLong).append(path);
  }
  return taken;
}

QByteArray EncodedFileUri(const QString& path) {
  const QString absolute = path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path;
  return QByteArrayLiteral("file://") + NativeFromPath(absolute).toPercentEncoding("/");
}

}  // namespace velk
