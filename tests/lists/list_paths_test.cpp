#include <gtest/gtest.h>

#include "lists/list_paths.h"

namespace velk {
namespace {

TEST(ListPaths, WrittenPaths) {
  struct Case {
    QString path, folder, base, written;
  };
  const Case cases[] = {
      {u"/d/f/a.txt"_qs, u"/d/f/"_qs, {}, u"a.txt"_qs},
      {u"/d/f/s/t/a.txt"_qs, u"/d/f"_qs, {}, u"s/t/a.txt"_qs},  // the folder without its slash
      {u"/d/g/a.txt"_qs, u"/d/f/"_qs, {}, u"/d/g/a.txt"_qs},
      {u"/d/F/a.txt"_qs, u"/d/f/"_qs, {}, u"/d/F/a.txt"_qs},  // Linux names differ in case
      {u"/d/fx/a.txt"_qs, u"/d/f/"_qs, {}, u"/d/fx/a.txt"_qs},
      {u"/d/f/..x"_qs, u"/d/f/"_qs, {}, u"/d/f/..x"_qs},
      {u"/a.txt"_qs, u"/"_qs, {}, u"a.txt"_qs},
      {u"/d/f//a.txt"_qs, u"/d/f/"_qs, {}, u"a.txt"_qs},  // a doubled "/" is no way to the root
      {u"/d/f/./s//a.txt"_qs, u"/d/./f"_qs, {}, u"s/a.txt"_qs},
      {u"/d/f/s/../../g/a"_qs, u"/d/f/"_qs, {}, u"/d/f/s/../../g/a"_qs},  // ".." may leave the folder
      {u"s/a.txt"_qs, u"/d/f/"_qs, {}, u"s/a.txt"_qs},  // no base: kept as it is
      // A relative Path is relative to its base: as given in the base's own folder, so a list
      // saved back where it was read keeps its bytes, resolved anywhere else.
      {u"s/a.txt"_qs, u"/d/f/"_qs, u"/d/f"_qs, u"s/a.txt"_qs},
      {u"./s//a.txt"_qs, u"/d/./f/"_qs, u"/d/f"_qs, u"./s//a.txt"_qs},
      {u"../up.txt"_qs, u"/d/f/"_qs, u"/d/f/"_qs, u"../up.txt"_qs},
      {u"s/a.txt"_qs, u"/d/f/"_qs, u"/d/g/"_qs, u"/d/g/s/a.txt"_qs},
      {u"s/a.txt"_qs, u"/d/"_qs, u"/d/g/"_qs, u"g/s/a.txt"_qs},  // the new list's folder holds the base
      {u"./a.txt"_qs, u"/d/g/s/"_qs, u"/d/g/"_qs, u"/d/g/a.txt"_qs},  // beside the new list's folder
      {u"../up.txt"_qs, u"/d/"_qs, u"/d/f/"_qs, u"/d/f/../up.txt"_qs},  // ".." is left to the file system
      {u"/d/f/a.txt"_qs, u"/d/f/"_qs, u"/d/g/"_qs, u"a.txt"_qs},  // a full Path needs no base
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.path + u" in "_qs + c.folder + u" from "_qs + c.base).toStdString());
    EXPECT_EQ(ListedPath(c.path, c.folder, c.base), c.written);
  }
}

TEST(ListPaths, CleanPathNeverResolvesDotDot) {
  const std::pair<QString, QString> cases[] = {
      {u"/a/b"_qs, u"/a/b"_qs},       {u"/a//b///c"_qs, u"/a/b/c"_qs}, {u"/a/./b/."_qs, u"/a/b/"_qs},
      {u"./x"_qs, u"x"_qs},           {u"./"_qs, QString()},           {u"//"_qs, u"/"_qs},
      {u"/a/../b"_qs, u"/a/../b"_qs}, {u"a//..//b/"_qs, u"a/../b/"_qs}, {u"/a/.b/..c"_qs, u"/a/.b/..c"_qs},
  };
  for (const auto& [path, cleaned] : cases) EXPECT_EQ(CleanPath(path), cleaned) << path.toStdString();
}

}  // namespace
}  // namespace velk
