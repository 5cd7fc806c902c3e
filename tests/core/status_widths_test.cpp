/*
 * Checks how ShareStatusBar splits the status bar's room among the selection, list and verdict
 * panels, given the width each panel's text needs, across even, tight, overflowing and negative
 * room.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/status_widths.h"

namespace velk {
namespace {

TEST(StatusWidths, PanelsShareTheBarByWhatTheyHold) {
  // Each case gives the room and the three text widths, then the expected panel widths. For
  // example, with 800 of room, a selection of 500 and a list of 250, the selection gets 500 and
  // the list the remaining 300, which is more than its 250.
  const struct {
    const char* Case;
    int Room, Selection, List, Verdict;
    TStatusWidths Widths;
  } cases[] = {
      {"short texts halve the bar", 800, 200, 250, 0, {400, 400, 0}},
      {"the verdict takes its text, the others halve the rest", 800, 200, 250, 120, {340, 340, 120}},
      {"a long selection takes from the list's spare room", 800, 500, 250, 0, {500, 300, 0}},
      {"a long total takes from the selection's spare room", 800, 200, 460, 100, {240, 460, 100}},
      {"every text just fits", 800, 300, 400, 100, {300, 400, 100}},
      {"too little room: the short verdict is kept, the others share", 800, 500, 400, 100, {350, 350, 100}},
      {"too little room: the short selection is kept too", 800, 300, 600, 50, {300, 450, 50}},
      {"three long texts share evenly", 600, 500, 500, 500, {200, 200, 200}},
      {"a text that takes all it is given leaves the list its need", 800, INT_MAX, 150, 0, {650, 150, 0}},
      {"a bar too narrow for anything", -5, 10, 10, 10, {0, 0, 0}},
  };
  // Each failure is labelled by its case's text.
  for (const auto& c : cases)
    EXPECT_EQ(ShareStatusBar(c.Room, c.Selection, c.List, c.Verdict), c.Widths) << c.Case;
}

}  // namespace
}  // namespace velk
