#pragma once
// Dropped and pasted files arrive as file:// URLs whose path is percent-encoded bytes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <climits>

namespace velk {

// The local path of a file:// URL with every byte of the name kept, also bytes that are not
// valid UTF-8 (which QUrl::toLocalFile would replace).
QString LocalPathFromUrl(const QUrl& url);

// The longest path the system opens: PATH_MAX counts the terminating zero.
constexpr qsizetype kMaxPathBytes = PATH_MAX - 1;

// The local paths of dropped or pasted URLs, in their order; URLs of other schemes are left
// out, and paths longer than kMaxPathBytes are set apart, since no file can be opened by them.
struct TLocalPaths {
  QStringList Paths;
  QStringList TooLong;
};
TLocalPaths LocalPathsFromUrls(const QList<QUrl>& urls);

// The file:// URI of a local path with every byte of the path percent-encoded but the
// unreserved characters and "/", as file managers and browsers expect it. A relative path is
// taken against the current folder.
QByteArray EncodedFileUri(const QString& path);

}  // namespace velk
