#include <gtest/gtest.h>

#include "ui/command_line.h"

namespace velk {
namespace {

TEST(CommandLine, SettingsOptionAndDataArguments) {
  struct Case { QStringList args; std::optional<QString> config; QStringList data; };
  const Case cases[] = {
      {{}, std::nullopt, {}},
      {{u"/cfg"_qs}, std::nullopt, {}},  // alone: the default settings path stays
      {{u"/CFG"_qs, u"my.cfg"_qs, u"a"_qs, u"b"_qs}, u"my.cfg"_qs, {u"a"_qs, u"b"_qs}},
      {{u"/cfg"_qs, u"rel/x.cfg"_qs}, u"rel/x.cfg"_qs, {}},
      {{u"-cfg"_qs, u"x"_qs}, std::nullopt, {u"-cfg"_qs, u"x"_qs}},  // a hyphen makes it data
      {{u"a"_qs, u"/cfg"_qs, u"x"_qs}, std::nullopt, {u"a"_qs, u"/cfg"_qs, u"x"_qs}},
  };
  for (const Case& c : cases) {
    const TCommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.ConfigPath, c.config) << c.args.join(u' ').toStdString();
    EXPECT_EQ(line.DataArguments, c.data) << c.args.join(u' ').toStdString();
  }
}

}  // namespace
}  // namespace velk
