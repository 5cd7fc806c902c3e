/*
 * Checks CommandStates, which turns a TCommandInputs of what is running, selected and on the
 * clipboard into the state of each command. Each case sets only the inputs it is about and leaves
 * the rest at their defaults.
 */
#include <gtest/gtest.h>

#include "core/command_states.h"

namespace velk {
namespace {

TEST(CommandStates, PopupRules) {
  // Each case gives the expected Open, Copy, Paste, VirusTotal lookup and Remove states in that
  // order; why names the case in the trace.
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
  // An idle digest algorithm enables the case and encoding choices. A measure has no letters or
  // encoding to change, and while a run goes none of these commands apply.
  const TCommandStates idle = CommandStates({.CaseApplies = true, .DuplicatesApply = false, .Measure = false});
  EXPECT_TRUE(idle.Idle && idle.UppercaseHashes && idle.EncodingBox);
  EXPECT_FALSE(idle.SelectDuplicates);
  const TCommandStates measure = CommandStates({.DuplicatesApply = false, .Measure = true});
  EXPECT_FALSE(measure.EncodingBox || measure.UppercaseHashes);
  const TCommandStates running = CommandStates({.Running = true, .CaseApplies = true, .DuplicatesApply = true});
  EXPECT_FALSE(running.Idle || running.UppercaseHashes || running.SelectDuplicates || running.EncodingBox);
  // Hiding the toolbar hides the encoding choice with it.
  EXPECT_FALSE(CommandStates({.ShowToolbar = false}).ShowEncoding);
}

TEST(CommandStates, UndoWantsAStepAndNoRun) {
  EXPECT_TRUE(CommandStates({.HaveUndoStep = true}).Undo);
  EXPECT_FALSE(CommandStates({.HaveUndoStep = false}).Undo);
  EXPECT_FALSE(CommandStates({.Running = true, .HaveUndoStep = true}).Undo);
}

}  // namespace
}  // namespace velk
