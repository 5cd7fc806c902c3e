#pragma once
// How the status bar's panels share its width.

namespace velk {

struct TStatusWidths {
  int Selection = 0;
  int List = 0;
  int Verdict = 0;
  bool operator==(const TStatusWidths&) const = default;
};

// The widths of the selection's, the list's and the verdict's panels in `room` pixels, for texts
// that need the widths given (0 for a panel not shown). While every text fits, each panel gets
// what its text needs and the room left over goes to the selection's and the list's panels,
// evenly as far as their texts allow, so their border stays put while the selection changes and
// the verdict never takes more than its text. When the texts do not fit, a text that needs less
// than an even share keeps its width and the others share what is left evenly.
TStatusWidths ShareStatusBar(int room, int selection, int list, int verdict);

}  // namespace velk
