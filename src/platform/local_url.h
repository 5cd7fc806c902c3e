#pragma once
// Dropped and pasted files arrive as file:// URLs whose path is percent-encoded bytes.

#include <QString>
#include <QUrl>

namespace velk {

// The local path of a file:// URL with every byte of the name kept, also bytes that are not
// valid UTF-8 (which QUrl::toLocalFile would replace).
QString LocalPathFromUrl(const QUrl& url);

// The file:// URI of a local path with every byte of the path percent-encoded but the
// unreserved characters and "/", as file managers and browsers expect it. A relative path is
// taken against the current folder.
QByteArray EncodedFileUri(const QString& path);

}  // namespace velk
