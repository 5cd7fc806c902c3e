#pragma once
// Which commands the window offers, worked out in one place from everything they depend on.

#include <cstdint>

namespace velk {

struct TCommandInputs {
  bool Running = false;          // a run is in progress
  bool CaseApplies = false;      // the applied algorithm and encoding: letter case carries no meaning
  bool LookupApplies = false;    // ... the VirusTotal search is offered
  bool DuplicatesApply = false;  // ... Select Duplicates is offered
  bool Measure = false;          // ... the algorithm is a content measure (no encoding)
  int64_t Selected = 0;          // selected rows
  bool HaveClipboardDigest = false;   // ClipboardDigest is not empty
  bool ClipboardOffersFiles = false;  // the clipboard holds a list naming a local file
  bool ShowToolbar = true;       // Options > Show Toolbar is checked
  bool HaveUndoStep = false;     // a Clear All, Remove or pasted Target can be taken back
};

struct TCommandStates {
  bool Idle;              // adding, loading, saving, clearing, four selection commands, Options, Help, algorithm box
  bool SelectDuplicates;
  bool UppercaseHashes;
  bool EncodingBox;
  bool ShowEncoding;
  bool OpenOne;           // Open, Show in Folder
  bool Copy;              // Copy, Copy Path
  bool Paste;
  bool SearchOnVirusTotal;
  bool RemoveSelected;    // Remove, Move to Recycle Bin
  bool Undo;
};

TCommandStates CommandStates(const TCommandInputs& in);

}  // namespace velk
