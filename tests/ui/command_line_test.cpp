#include <gtest/gtest.h>

#include "ui/command_line.h"

namespace velk {
namespace {

// A relative settings path names a file in the folder VELK started in: a list loaded later
// from another folder must not move where the settings are written.
TEST(CommandLine, SettingsOptionAndDataArguments) {
  const QString start = u"/home/u/work/"_qs;
  struct Case { QStringList args; std::optional<QString> config; QStringList data; };
  const Case cases[] = {
      {{}, std::nullopt, {}},
      {{u"/cfg"_qs}, std::nullopt, {}},  // alone: the default settings path stays
      {{u"/CFG"_qs, u"my.cfg"_qs, u"a"_qs, u"b"_qs}, u"/home/u/work/my.cfg"_qs, {u"a"_qs, u"b"_qs}},
      {{u"/cfg"_qs, u"rel/x.cfg"_qs, u"data/list.sha256"_qs}, u"/home/u/work/rel/x.cfg"_qs, {u"data/list.sha256"_qs}},
      {{u"/cfg"_qs, u"/etc/velk.cfg"_qs}, u"/etc/velk.cfg"_qs, {}},
      {{u"-cfg"_qs, u"x"_qs}, std::nullopt, {u"-cfg"_qs, u"x"_qs}},  // a hyphen makes it data
      {{u"a"_qs, u"/cfg"_qs, u"x"_qs}, std::nullopt, {u"a"_qs, u"/cfg"_qs, u"x"_qs}},
  };
  for (const Case& c : cases) {
    const TCommandLine line = ParseCommandLine(c.args, start);
    EXPECT_EQ(line.ConfigPath, c.config) << c.args.join(u' ').toStdString();
    EXPECT_EQ(line.DataArguments, c.data) << c.args.join(u' ').toStdString();
  }
}

}  // namespace
}  // namespace velk
