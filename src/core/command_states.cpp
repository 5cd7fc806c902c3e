#include "core/command_states.h"

namespace velk {

TCommandStates CommandStates(const TCommandInputs& in) {
  const bool idle = !in.Running;
  // During a run the list holds no items, so nothing is selected; the rules of the popup
  // commands then disable them by themselves.
  const int64_t s = idle ? in.Selected : 0;
  return {
      .Idle = idle,
      .SelectDuplicates = idle && in.DuplicatesApply,
      .UppercaseHashes = idle && in.CaseApplies,
      .EncodingBox = idle && !in.Measure,
      .ShowEncoding = in.ShowToolbar,
      .OpenOne = s == 1,
      .Copy = s >= 1,
      .Paste = idle && (in.ClipboardOffersFiles || (s == 1 && in.HaveClipboardDigest)),
      .SearchOnVirusTotal = s == 1 && in.LookupApplies,
      .RemoveSelected = s >= 1,
      .Undo = idle && in.HaveUndoStep,
  };
}

}  // namespace velk
