#include "engine/digest_probe.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/algorithm_catalogue.h"
#include "core/encode_digest.h"
#include "core/text_compare.h"
#include "engine/algorithm_dispatch.h"
#include "platform/current_folder.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

// The file's Hex digest with `algorithm`; empty when it cannot be read to its end.
QString HexDigestOf(const QString& path, TAlgorithm algorithm, TWorkArea& area) {
  TReadableFile file;
  if (file.Open(path) != 0) return {};
  THashOutcome outcome = HashOpenFile({algorithm, enHex}, u'.', file, area, nullptr);
  if (!outcome.Valid || outcome.ReadStatus < 0 || outcome.Position < 0 || file.ChangedSinceOpen()) return {};
  return outcome.Result.Text();
}

// The algorithm that made more of the files' digests than any other; none on a tie or when none
// made any.
std::optional<TAlgorithm> OneMost(const std::array<int, kAlgorithmCount>& made) {
  const auto most = std::max_element(made.begin(), made.end());
  if (*most == 0 || std::count(made.begin(), made.end(), *most) > 1) return std::nullopt;
  return TAlgorithm(most - made.begin());
}

}  // namespace

std::vector<TAlgorithm> ProbedAlgorithms(qsizetype length) {
  std::vector<TAlgorithm> algorithms = AlgorithmsOfHexLength(length);
  const auto cryptographic = [](TAlgorithm a) { return AlgorithmInfo(a).Cryptographic; };
  if (std::any_of(algorithms.begin(), algorithms.end(), cryptographic))
    std::erase_if(algorithms, [&](TAlgorithm a) { return !cryptographic(a); });
  return algorithms;
}

void TProbeFiles::Add(const TFileEntry& row) {
  int64_t size = 0;
  if (!IsHexDigest(row.Target.Text()) || !RegularFileSize(AbsolutePath(row.Path, ListFolder), size) ||
      size > kMaxProbeFileBytes)
    return;
  Files.push_back({size, row});
  if (Files.size() >= 2 * Kept) Trim();
}

// Smallest first, and of one size the earliest row: files come in the rows' order.
void TProbeFiles::Trim() {
  std::stable_sort(Files.begin(), Files.end(),
                   [](const TProbeFile& a, const TProbeFile& b) { return a.Size < b.Size; });
  if (Files.size() <= Kept) return;
  Files.resize(Kept);
  Dropped = true;
}

std::optional<TProbeOutcome> TProbeFiles::Outcome() {
  Trim();
  const auto area = std::make_unique<TWorkArea>();
  std::array<int, kAlgorithmCount> made{};  // the files whose digest each algorithm made
  TProbeOutcome outcome;
  for (const TProbeFile& probe : Files) {
    if (outcome.Hashed == kMaxProbeFiles) break;
    const TFileEntry& row = probe.Row;
    const QString path = AbsolutePath(row.Path, ListFolder);
    std::vector<TAlgorithm> matching;
    bool readable = true;
    for (TAlgorithm algorithm : ProbedAlgorithms(row.Target.Text().size())) {
      const QString digest = HexDigestOf(path, algorithm, *area);
      if (digest.isEmpty()) {
        readable = false;
        break;
      }
      if (SameDigestText(digest, row.Target, true)) matching.push_back(algorithm);
    }
    if (!readable) continue;
    ++outcome.Hashed;
    for (TAlgorithm algorithm : matching) ++made[size_t(algorithm)];
    outcome.Found = OneMost(made);
    if (outcome.Found) return outcome;
  }
  if (outcome.Hashed < kMaxProbeFiles && Dropped) return std::nullopt;
  return outcome;
}

}  // namespace velk
