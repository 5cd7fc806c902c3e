#include <gtest/gtest.h>

#include "platform/file_type_name.h"

namespace velk {
namespace {

TEST(FileTypeNames, FallbackNamesTheExtension) {
  EXPECT_EQ(FallbackTypeName(u"list.sha256"_qs), u"SHA256 File");
  EXPECT_EQ(FallbackTypeName(u"README"_qs), u"File");
  EXPECT_EQ(FallbackTypeName(u"dot."_qs), u"File");
}

TEST(FileTypeNames, KnownAndUnknownExtensions) {
  TFileTypeNames names;
  const QString png = names.ForName(u"picture.png"_qs);
  EXPECT_FALSE(png.isEmpty());
  EXPECT_NE(png, u"PNG File");  // the MIME database knows it
  EXPECT_EQ(names.ForName(u"other.PNG"_qs), png);
  EXPECT_EQ(names.ForName(u"x.zzqq"_qs), u"ZZQQ File");
  EXPECT_EQ(names.ForName(u"noextension"_qs), u"File");
  EXPECT_EQ(names.ForName(QString()), QString());
  // Extensions beyond ASCII take the full lower-case rules; answers repeat for a repeated
  // extension and change with the next one, whatever came first.
  TFileTypeNames fresh;
  EXPECT_EQ(fresh.ForName(u"noextension"_qs), u"File");
  EXPECT_EQ(fresh.ForName(u"a.\u00c4ZZ"_qs), u"\u00c4ZZ File");
  EXPECT_EQ(fresh.ForName(u"b.\u00e4zz"_qs), u"\u00c4ZZ File");
  EXPECT_EQ(fresh.ForName(u"c.zzqq"_qs), u"ZZQQ File");
  EXPECT_EQ(fresh.ForName(u"d.png"_qs), png);
  EXPECT_EQ(fresh.ForName(u"e.ZZQQ"_qs), u"ZZQQ File");
}

// Whole-name rules of the MIME database must not leak into the type: it follows the extension,
// whatever order a worker meets the names in.
TEST(FileTypeNames, SameExtensionSameTypeInAnyOrder) {
  const QStringList names = {u"Makefile"_qs, u"README"_qs, u"CMakeLists.txt"_qs, u"notes.txt"_qs,
                             u"a.tar.gz"_qs, u"b.gz"_qs,   u"core"_qs,           u"x.C"_qs,
                             u"y.c"_qs,      u".hidden"_qs};
  TFileTypeNames forward, backward;
  QStringList seenForward, seenBackward;
  for (const QString& name : names) seenForward.append(forward.ForName(name));
  for (qsizetype i = names.size() - 1; i >= 0; --i) seenBackward.prepend(backward.ForName(names[i]));
  EXPECT_EQ(seenForward, seenBackward);
  for (const QString& bare : {u"Makefile"_qs, u"README"_qs, u"core"_qs}) EXPECT_EQ(forward.ForName(bare), u"File");
  EXPECT_EQ(forward.ForName(u"CMakeLists.txt"_qs), forward.ForName(u"notes.txt"_qs));
  EXPECT_EQ(forward.ForName(u"a.tar.gz"_qs), forward.ForName(u"b.gz"_qs));
  EXPECT_EQ(forward.ForName(u"x.C"_qs), forward.ForName(u"y.c"_qs));
}

}  // namespace
}  // namespace velk
