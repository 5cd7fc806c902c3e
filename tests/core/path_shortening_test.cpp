#include <gtest/gtest.h>

#include <QStringList>

#include "support/qt_print.h"

#include "core/path_shortening.h"

namespace velk {
namespace {

TEST(PathShortening, FoldersGiveWayOneAtATime) {
  const QString path = QStringLiteral("/home/u/a/b/file");
  const QStringList steps = {u"/home/u/a/b/file"_qs, u"/.../u/a/b/file"_qs, u"/.../a/b/file"_qs,
                             u"/.../b/file"_qs,      u"/.../file"_qs,       u".../file"_qs,
                             u"file"_qs};
  for (qsizetype i = 0; i < steps.size(); ++i) {
    // The steps grow shorter, so a width of the i-th step's length stops exactly there.
    const qsizetype width = steps[i].size();
    EXPECT_EQ(ShortenPath(path, [&](const QString& t) { return t.size() <= width; }), steps[i]);
  }
  const QString relative = ShortenPath(u"abc/def/file"_qs, [](const QString& t) { return t.size() <= 10; });
  EXPECT_EQ(relative, u".../file"_qs);
  EXPECT_EQ(ShortenPath(u"/verylongname"_qs, [](const QString&) { return false; }), u"verylongname"_qs);
}

// A path of megabytes is never measured whole: the folders that could never fit go at once.
TEST(PathShortening, HugePathsAreMeasuredInBoundedPieces) {
  const QString folders = u"/d"_qs.repeated(1 << 20);
  qsizetype longestMeasured = 0;
  const auto fits = [&](const QString& t) {
    longestMeasured = std::max(longestMeasured, t.size());
    return t.size() <= 40;
  };
  EXPECT_EQ(ShortenPath(folders + u"/file"_qs, fits), u"/.../"_qs + u"d/"_qs.repeated(15) + u"file"_qs);
  EXPECT_LE(longestMeasured, 4096 + 5);
  EXPECT_EQ(ShortenPath(u"/x/"_qs + QString(100000, u'n'), fits).size(), 4096 + 1);  // the name cut, with an ellipsis
}

}  // namespace
}  // namespace velk
