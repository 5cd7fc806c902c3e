#include <gtest/gtest.h>

#include <QDir>

#include "platform/program_files.h"
#include "support/qt_print.h"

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

// Where the settings lie for root and for a user (uid 1000), for an installed program and a copy
// of the user's own, with $XDG_CONFIG_HOME set or not.
TEST(ProgramFiles, SettingsBesideOnlyAProgramInTheUsersOwnFolder) {
  constexpr uid_t root = 0, user = 1000;
  const QString rootHome = u"/root"_qs, userHome = u"/home/u"_qs, xdg = u"/srv/conf"_qs;
  struct TCase {
    QString Program;
    uid_t FolderOwner;
    bool FolderWritable;
    uid_t User;
    QString ConfigHome;
    QString Settings;
  };
  const TCase cases[] = {
      // Root may write among the installed files, yet leaves nothing there for a package to forget.
      {u"/usr/bin/velk"_qs, root, true, root, {}, u"/root/.config/VELK/velk.cfg"_qs},
      {u"/usr/bin/velk"_qs, root, true, root, xdg, u"/srv/conf/VELK/velk.cfg"_qs},
      {u"/usr/local/bin/velk"_qs, root, true, root, {}, u"/root/.config/VELK/velk.cfg"_qs},
      {u"/opt/x/velk"_qs, root, true, root, {}, u"/root/.config/VELK/velk.cfg"_qs},
      {u"/usr/bin/velk"_qs, root, false, user, {}, u"/home/u/.config/VELK/velk.cfg"_qs},
      {u"/usr/local/bin/velk"_qs, root, false, user, xdg, u"/srv/conf/VELK/velk.cfg"_qs},
      {u"/opt/x/velk"_qs, root, false, user, {}, u"/home/u/.config/VELK/velk.cfg"_qs},
      // A /usr/local handed to the user is still where the system's programs live.
      {u"/usr/local/bin/velk"_qs, user, true, user, {}, u"/home/u/.config/VELK/velk.cfg"_qs},
      // The user's portable copy keeps its settings beside itself, under its own name.
      {u"/home/u/apps/velk/velk"_qs, user, true, user, {}, u"/home/u/apps/velk/velk.cfg"_qs},
      {u"/home/u/apps/velk/velk2"_qs, user, true, user, xdg, u"/home/u/apps/velk/velk2.cfg"_qs},
      // ... but not when it cannot be written there (a read-only medium), nor for root.
      {u"/home/u/apps/velk/velk"_qs, user, false, user, {}, u"/home/u/.config/VELK/velk.cfg"_qs},
      {u"/home/u/apps/velk/velk"_qs, user, true, root, {}, u"/root/.config/VELK/velk.cfg"_qs},
      // A folder another user owns is not this user's to fill, even when it may be written.
      {u"/home/w/velk"_qs, 1001, true, user, {}, u"/home/u/.config/VELK/velk.cfg"_qs},
  };
  for (const TCase& c : cases) {
    const TProgramPlace place{c.Program, c.FolderOwner, c.FolderWritable, c.User, c.ConfigHome,
                              c.User == root ? rootHome : userHome};
    EXPECT_EQ(SettingsPathFor(place), c.Settings)
        << c.Program.toStdString() << " folder of " << c.FolderOwner << (c.FolderWritable ? " writable" : "")
        << " run by " << c.User << " XDG_CONFIG_HOME=" << c.ConfigHome.toStdString();
  }
}

}  // namespace
}  // namespace velk
