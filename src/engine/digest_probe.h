#pragma once
// Which algorithm made a list that does not say: a few of the smallest files the list names
// are hashed with every algorithm whose Hex digests have the length of the digest the list gives
// them, until one algorithm alone made the most of those digests. Several files are hashed, as
// the smallest may be the one that changed; and where a cryptographic algorithm has that length,
// only those are tried, as a file can be forged to have any chosen checksum.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/algorithm_catalogue.h"
#include "core/digest_prober.h"
#include "core/file_entry.h"

namespace velk {

// Larger files are not hashed to find the algorithm: the run would wait for them several times.
constexpr int64_t kMaxProbeFileBytes = int64_t(16) << 20;
// At most this many files are hashed to find it.
constexpr int kMaxProbeFiles = 5;

// The algorithms a digest of `length` Hex digits is tried with: the cryptographic ones of that
// length, or all of them when none is.
std::vector<TAlgorithm> ProbedAlgorithms(qsizetype length);

// The readable regular files the rows name with a digest in Hex (at most kMaxProbeFileBytes; a
// relative name is read from `listFolder`), smallest first, hashed with ProbedAlgorithms of
// their digest's length, letter case aside, until one algorithm made more of their digests than
// any other or kMaxProbeFiles were hashed. Two that made as many (an empty file's CRC-32 and
// CRC-32C) are told apart by the next file. Only the `kept` smallest files are remembered, for a
// list too long to hold.
class TProbeFiles : public TListProbe {
 public:
  TProbeFiles(const QString& listFolder, size_t kept) : ListFolder(listFolder), Kept(kept) {}
  void Add(const TFileEntry& row) override;
  std::optional<TProbeOutcome> Outcome() override;

 private:
  struct TProbeFile {
    int64_t Size;
    TFileEntry Row;
  };
  void Trim();

  QString ListFolder;
  size_t Kept;
  std::vector<TProbeFile> Files;
  bool Dropped = false;  // files were met beyond the ones kept
};

// The prober the lists are handed: TProbeFiles.
class TSmallestFilesProber : public TDigestProber {
 public:
  std::unique_ptr<TListProbe> Start(const QString& listFolder, size_t kept) const override {
    return std::make_unique<TProbeFiles>(listFolder, kept);
  }
};

}  // namespace velk
