#pragma once
// The prober velk-cli hands the loading of a list it checks: the smallest files of a list that
// does not name its algorithm are looked for where the check then reads them, the current
// folder included (PlaceRow), so a list made from there is read with the algorithm that made it.

#include <QString>
#include <cstddef>
#include <memory>

#include "cli/check_rows.h"
#include "core/digest_prober.h"

namespace velk {

class TPlacedProber : public TDigestProber {
 public:
  explicit TPlacedProber(TNameFolders folders) : Folders(std::move(folders)) {}
  std::unique_ptr<TListProbe> Start(const QString& listFolder, size_t kept) const override;

 private:
  TNameFolders Folders;
};

}  // namespace velk
