#pragma once
// Files on the clipboard, as file managers put them there: a list of file:// URLs, or GNOME's
// own form ("copy" or "cut", then one URL per line) where that is all there is.

#include <QMimeData>

#include "platform/local_url.h"

namespace velk {

// The local paths of the files on the clipboard, in its order, as a drop takes them.
TLocalPaths ClipboardFilePaths(const QMimeData& data);

// True when the clipboard holds files in either form.
bool ClipboardHasFiles(const QMimeData& data);

// True when the clipboard's text is nothing but the URLs of its list, one a line, as a browser
// copies a link: that text names what the list names, and is no digest.
bool TextIsClipboardUrls(const QMimeData& data);

}  // namespace velk
