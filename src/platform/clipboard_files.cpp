/*
 * Reads files off the clipboard: ClipboardUrls takes the standard URL list when present, else
 * GNOME's copied-files form, and both the path list and the URL-text test build on it.
 */
#include "platform/clipboard_files.h"

#include <QStringTokenizer>
#include <QUrl>

namespace velk {
namespace {

const QString kGnomeFiles = QStringLiteral("x-special/gnome-copied-files");

QList<QUrl> ClipboardUrls(const QMimeData& data) {
  if (data.hasUrls()) return data.urls();
  QList<QUrl> urls;
  if (!data.hasFormat(kGnomeFiles)) return urls;
  const QList<QByteArray> lines = data.data(kGnomeFiles).split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i)  // the first line says "copy" or "cut"
    if (!lines[i].trimmed().isEmpty()) urls.append(QUrl::fromEncoded(lines[i].trimmed()));
  return urls;
}

}  // namespace

TLocalPaths ClipboardFilePaths(const QMimeData& data) { return LocalPathsFromUrls(ClipboardUrls(data)); }

bool ClipboardHasFiles(const QMimeData& data) { return data.hasUrls() || data.hasFormat(kGnomeFiles); }

bool TextIsClipboardUrls(const QMimeData& data) {
  if (!data.hasText() || !ClipboardHasFiles(data)) return false;
  const QList<QUrl> urls = ClipboardUrls(data);
  const QString text = data.text();
  bool named = false;
  for (const QStringView line : QStringTokenizer(text, u'\n')) {
    const QStringView url = line.trimmed();
    if (url.isEmpty()) continue;
    // Each nonblank line must equal one of the clipboard's URLs; one stray line means the text is
    // something else.
    if (!urls.contains(QUrl(url.toString()))) return false;
    named = true;
  }
  // Text of blank lines only names nothing and is not taken for URLs.
  return named;
}

}  // namespace velk
