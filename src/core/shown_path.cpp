/*
 * Prepares paths for display. CommonFolder narrows a shared prefix over each path's folder part,
 * ElidedInMiddle shortens a path around an ellipsis, and VisibleControls swaps control characters
 * for their pictures.
 */
#include "core/shown_path.h"

namespace velk {
namespace {

// The folder part of a path, up to and including its last separator.
QStringView FolderOf(const QString& path) {
  // For a one-character path, "/" gives "/" and anything else gives an empty folder.
  if (path.size() < 2) return QStringView(path).first(path.startsWith(u'/') ? 1 : 0);
  // The search starts before the last character so that a trailing "/" is passed over; a path with
  // no "/" gives -1 + 1 = 0, an empty folder.
  return QStringView(path).first(path.lastIndexOf(u'/', path.size() - 2) + 1);
}

bool SplitsPair(const QString& text, qsizetype at) {
  // This is true when cutting at `at` would separate a high surrogate from its low one.
  return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
}

}  // namespace

QString CommonFolder(const QStringList& paths) {
  if (paths.isEmpty()) return {};
  QStringView common = FolderOf(paths.front());
  for (const QString& path : paths) {
    const QStringView folder = FolderOf(path);
    qsizetype same = 0;
    const qsizetype most = std::min(common.size(), folder.size());
    while (same < most && common[same] == folder[same]) ++same;
    // Back to the end of the last whole component both share.
    common = common.first(common.first(same).lastIndexOf(u'/') + 1);
    // Once the shared prefix is empty, no later path can widen it.
    if (common.isEmpty()) break;
  }
  return common.toString();
}

QString ElidedInMiddle(const QString& path, qsizetype maxChars) {
  if (path.size() <= maxChars || maxChars < 1) return path;
  const qsizetype nameFrom = path.lastIndexOf(u'/', path.size() - 2);
  // The tail includes its leading "/".
  const qsizetype tail = nameFrom < 0 ? 0 : path.size() - nameFrom;
  qsizetype head, back;
  // The name is kept whole when it fits: with maxChars 20 and a tail of 8, the head takes 11, then
  // the ellipsis, then the 8.
  if (tail > 0 && tail < maxChars) {
    head = maxChars - 1 - tail;
    back = tail;
  } else {
    head = maxChars / 2;
    back = maxChars - 1 - head;
  }
  // Either side may give up one unit to keep a pair together, so the result can come out one or
  // two units short of maxChars.
  if (SplitsPair(path, head)) --head;
  if (SplitsPair(path, path.size() - back)) --back;
  return path.first(head) + u'\u2026' + path.last(back);
}

QString VisibleControls(QString text) {
  for (QChar& c : text) {
    // C0 controls map onto the U+2400 pictures by offset (0x0A becomes U+240A), and DEL becomes
    // U+2421.
    if (c.unicode() < 0x20)
      c = QChar(0x2400 + c.unicode());
    else if (c.unicode() == 0x7F)
      c = QChar(0x2421);
  }
  return text;
}

}  // namespace velk
