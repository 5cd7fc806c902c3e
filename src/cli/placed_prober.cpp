#include "cli/placed_prober.h"

#include "engine/digest_probe.h"

namespace velk {
namespace {

// TProbeFiles given each row as the check reads it: a name found only from the current folder
// made full.
class TPlacedProbe : public TListProbe {
 public:
  TPlacedProbe(std::unique_ptr<TListProbe> probe, const TNameFolders& folders)
      : Probe(std::move(probe)), Folders(folders) {}

  void Add(const TFileEntry& row) override {
    TFileEntry placed = row;
    PlaceRow(placed, Folders);
    Probe->Add(placed);
  }
  std::optional<TProbeOutcome> Outcome() override { return Probe->Outcome(); }

 private:
  const std::unique_ptr<TListProbe> Probe;
  const TNameFolders& Folders;
};

}  // namespace

std::unique_ptr<TListProbe> TPlacedProber::Start(const QString& listFolder, size_t kept) const {
  return std::make_unique<TPlacedProbe>(TSmallestFilesProber().Start(listFolder, kept), Folders);
}

}  // namespace velk
