#include "core/path_shortening.h"

namespace velk {

namespace {

// Longer texts never fit a status bar, and measuring one costs time in proportion to its
// length: a path from a list can be megabytes long.
constexpr qsizetype kLongestMeasured = 4096;

}  // namespace

QString ShortenPath(const QString& path, const std::function<bool(const QString&)>& fits) {
  const qsizetype cut = path.lastIndexOf(u'/') + 1;
  QString folder = path.left(cut);  // up to and including the last separator
  QString name = path.mid(cut);
  static const QString kRootElided = QStringLiteral("/.../");
  static const QString kElided = QStringLiteral(".../");
  if (name.size() > kLongestMeasured) name = name.first(kLongestMeasured) + u'\u2026';
  if (folder.size() + name.size() > kLongestMeasured) {
    // The folders that could never fit go at once; the rule below takes the rest one by one.
    const qsizetype keep = std::max<qsizetype>(kLongestMeasured - name.size(), 0);
    const qsizetype next = folder.indexOf(u'/', folder.size() - keep);
    folder = (folder.startsWith(u'/') ? kRootElided : kElided) + (next < 0 ? QString() : folder.mid(next + 1));
  }

  while (!folder.isEmpty() && !fits(folder + name)) {
    if (folder == kRootElided) {
      folder = kElided;  // the root gives way
    } else if (folder == kElided) {
      folder.clear();
    } else {
      // Remove the first folder name after the root or an earlier "...", keep the separator
      // that leads the path.
      const bool rooted = folder.startsWith(u'/');
      const QString prefix = folder.startsWith(kRootElided) ? kRootElided
                             : folder.startsWith(kElided)   ? kElided
                             : rooted                       ? QStringLiteral("/")
                                                            : QString();
      const qsizetype next = folder.indexOf(u'/', prefix.size());
      folder = next < 0 ? QString() : (rooted ? kRootElided : kElided) + folder.mid(next + 1);
    }
  }
  return folder + name;
}

}  // namespace velk
