#pragma once
// Files on the clipboard, as file managers put them there: a list of file:// URLs, or GNOME's
// own form ("copy" or "cut", then one URL per line) where that is all there is.

#include <QMimeData>
#include <QStringList>

namespace velk {

// The longest path taken from the clipboard; a longer one is left out.
constexpr qsizetype kMaxClipboardPath = 2047;

// The local paths of the files on the clipboard, in its order; URLs of other schemes and
// paths longer than kMaxClipboardPath are left out.
QStringList ClipboardFilePaths(const QMimeData& data);

// True when the clipboard holds files in either form.
bool ClipboardHasFiles(const QMimeData& data);

}  // namespace velk
