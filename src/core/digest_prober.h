#pragma once
// What a bare list's decision asks of the files it names: which algorithm made their digests.
// The lists that decide sit below the engine that hashes, so the engine's prober is handed to
// them by whoever loads a list.

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>

#include "core/algorithm_catalogue.h"
#include "core/file_entry.h"

namespace velk {

// What hashing a list's smallest files showed.
struct TProbeOutcome {
  int Hashed = 0;                   // files read to their end
  std::optional<TAlgorithm> Found;  // the one algorithm that made the most of their digests
};

// The files of one list, given a row at a time, that are hashed to find its algorithm.
class TListProbe {
 public:
  virtual ~TListProbe() = default;
  virtual void Add(const TFileEntry& row) = 0;
  // The outcome; none when the files kept did not settle it while more were met, which only a
  // look at every row again could settle.
  virtual std::optional<TProbeOutcome> Outcome() = 0;
};

class TDigestProber {
 public:
  virtual ~TDigestProber() = default;
  // A probe of the rows of a list whose relative names are read from `listFolder`, which keeps
  // only the `kept` smallest files.
  virtual std::unique_ptr<TListProbe> Start(const QString& listFolder, size_t kept) const = 0;

  // Every row of a list held whole: each file may be kept, so there is always an outcome.
  TProbeOutcome ProbeSmallestFiles(const TFileList& rows, const QString& listFolder) const {
    const std::unique_ptr<TListProbe> probe = Start(listFolder, rows.size());
    for (const TFileEntry& row : rows) probe->Add(row);
    return *probe->Outcome();
  }
};

}  // namespace velk
