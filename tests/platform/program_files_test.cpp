#include <gtest/gtest.h>

#include <QDir>

#include "platform/program_files.h"

namespace velk {
namespace {

TEST(ProgramFiles, FilesBesideTheProgram) {
  const std::pair<QString, QString> cases[] = {
      {u"/usr/bin/velk"_qs, u"/usr/bin/velk.cfg"_qs},
      {u"/opt/tools/velk.exe"_qs, u"/opt/tools/velk.cfg"_qs},    // the extension is replaced
      {u"/home/u/v1.2/velk"_qs, u"/home/u/v1.2/velk.cfg"_qs},  // a dot in a folder is no extension
      {u"/x/.velk"_qs, u"/x/.velk.cfg"_qs},
  };
  for (const auto& [program, settings] : cases) EXPECT_EQ(BesideProgram(program, u".cfg"_qs), settings);
  EXPECT_TRUE(ProgramPath().endsWith(u"/platform_test"_qs)) << ProgramPath().toStdString();
  EXPECT_TRUE(LanguageFileCandidates().value(0).endsWith(u"/platform_test.lng"_qs));
}

TEST(ProgramFiles, UserConfigFolderFollowsXdgConfigHome) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "/somewhere/conf");
  EXPECT_EQ(UserConfigFolder(), u"/somewhere/conf/VELK");
  qputenv("XDG_CONFIG_HOME", "relative");  // not absolute: ignored, as the convention says
  EXPECT_EQ(UserConfigFolder(), QDir::homePath() + u"/.config/VELK"_qs);
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserConfigFolder(), QDir::homePath() + u"/.config/VELK"_qs);
  if (!saved.isNull()) qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
}  // namespace velk
