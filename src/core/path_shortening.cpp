#include "core/path_shortening.h"

namespace velk {

QString ShortenPath(const QString& path, const std::function<bool(const QString&)>& fits) {
  const qsizetype cut = path.lastIndexOf(u'/') + 1;
  QString folder = path.left(cut);  // up to and including the last separator
  const QString name = path.mid(cut);
  static const QString kRootElided = QStringLiteral("/.../");
  static const QString kElided = QStringLiteral(".../");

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
