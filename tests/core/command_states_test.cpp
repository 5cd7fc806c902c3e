#include <gtest/gtest.h>

#include "core/command_states.h"
#include "core/command_texts.h"
#include "core/font_zoom.h"
#include "core/status_text.h"

namespace velk {
namespace {

TEST(CommandStates, PopupRules) {
  struct Case {
    TCommandInputs in;
    bool open, copy, paste, lookup, remove;
    const char* why;
  } cases[] = {
      {{.LookupApplies = true, .Selected = 0}, false, false, false, false, false, "nothing selected"},
      {{.LookupApplies = true, .Selected = 1}, true, true, false, true, true, "one selected"},
      {{.LookupApplies = false, .Selected = 1}, true, true, false, false, true, "one selected, no lookup for the algorithm"},
      {{.LookupApplies = true, .Selected = 2}, false, true, false, false, true, "two selected"},
      {{.Selected = 1, .HaveClipboardDigest = true}, true, true, true, false, true, "paste a digest onto one row"},
      {{.Selected = 2, .HaveClipboardDigest = true}, false, true, false, false, true, "a digest needs exactly one row"},
      {{.Selected = 0, .ClipboardOffersFiles = true}, false, false, true, false, false, "files paste without a selection"},
      {{.Running = true, .LookupApplies = true, .Selected = 1, .ClipboardOffersFiles = true}, false, false, false,
       false, false, "a run: the list has no items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TCommandStates s = CommandStates(c.in);
    EXPECT_EQ(s.OpenOne, c.open);
    EXPECT_EQ(s.Copy, c.copy);
    EXPECT_EQ(s.Paste, c.paste);
    EXPECT_EQ(s.SearchOnVirusTotal, c.lookup);
    EXPECT_EQ(s.RemoveSelected, c.remove);
  }
}

TEST(CommandStates, RunAndAlgorithmFlags) {
  const TCommandStates idle = CommandStates({.CaseApplies = true, .DuplicatesApply = false, .Measure = false});
  EXPECT_TRUE(idle.Idle && idle.UppercaseHashes && idle.EncodingBox);
  EXPECT_FALSE(idle.SelectDuplicates);
  const TCommandStates measure = CommandStates({.DuplicatesApply = false, .Measure = true});
  EXPECT_FALSE(measure.EncodingBox || measure.UppercaseHashes);
  const TCommandStates running = CommandStates({.Running = true, .CaseApplies = true, .DuplicatesApply = true});
  EXPECT_FALSE(running.Idle || running.UppercaseHashes || running.SelectDuplicates || running.EncodingBox);
  EXPECT_FALSE(CommandStates({.ShowToolbar = false}).ShowEncoding);
}

TEST(CommandTexts, ZoomLimitsAndTexts) {
  EXPECT_EQ(ZoomedFontPoints(75, +1), 75);
  EXPECT_EQ(ZoomedFontPoints(5, -1), 5);
  EXPECT_EQ(ZoomedFontPoints(9, +1), 10);
  EXPECT_EQ(ZoomedFontPoints(9, -1), 8);
  EXPECT_EQ(StateIconSide(12), 16);
  EXPECT_EQ(StateIconSide(-12), 16);

  EXPECT_EQ(VirusTotalReportUrl(u"abc123"_qs), u"https://www.virustotal.com/gui/file/abc123");
  EXPECT_EQ(TrashQuestion({u"a.txt"_qs}), u"Move 1 file to the trash?\n\na.txt");
  QStringList many;
  for (int i = 0; i < 12; ++i) many.append(QString::number(i));
  EXPECT_EQ(TrashQuestion(many), u"Move 12 files to the trash?\n\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n… and 2 more");
  // Paths of thousands of characters are shortened to a line each, and cut as the list above.
  QStringList deep(12, u'/' + QString(300, u'd') + u"/b/"_qs + QString(100, u'f'));
  const QString left = LeftOutPathsText(u"Left out:"_qs, deep);
  EXPECT_TRUE(left.startsWith(u"Left out:\n\n/.../b/"_qs + QString(100, u'f') + u'\n')) << left.toStdString();
  EXPECT_TRUE(left.endsWith(u"\n… and 2 more"_qs));
  EXPECT_EQ(left.count(u"/b/"_qs), 10);

  // The run time in the caption has no group separator, whatever the locale.
  EXPECT_EQ(ElapsedCaption(1234567, QLocale(QLocale::English, QLocale::UnitedStates)), u"1234.567s");
  EXPECT_EQ(ElapsedCaption(1234567, QLocale(QLocale::German, QLocale::Germany)), u"1234,567s");
  EXPECT_EQ(ElapsedCaption(5, QLocale(QLocale::English, QLocale::UnitedStates)), u"0.005s");
}

}  // namespace
}  // namespace velk
