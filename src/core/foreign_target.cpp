#include "core/foreign_target.h"

namespace velk {

QString ForeignTarget(QStringView tag, QStringView digest) {
  QString target;
  target.reserve(tag.size() + 1 + digest.size());
  target.append(tag).append(u' ').append(digest);
  return target;
}

QStringView ForeignTargetTag(QStringView target) {
  const qsizetype blank = target.indexOf(u' ');
  return blank < 0 ? QStringView() : target.first(blank);
}

QStringView TargetDigest(QStringView target) {
  const qsizetype blank = target.indexOf(u' ');
  return blank < 0 ? target : target.sliced(blank + 1);
}

QString AnotherAlgorithmText(QStringView tag) { return QStringLiteral("Another algorithm: ").append(tag); }

}  // namespace velk
