#include "engine/digest_probe.h"

#include <algorithm>
#include <memory>

#include "core/algorithm_catalogue.h"
#include "core/text_compare.h"
#include "engine/algorithm_dispatch.h"
#include "platform/path_join.h"
#include "platform/readable_file.h"
#include "platform/regular_file.h"

namespace velk {
namespace {

bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

struct TProbeFile {
  int64_t Size;
  size_t Row;
};

// The rows that name a small regular file with a Hex digest, smallest file first.
std::vector<TProbeFile> ProbeFiles(const TFileList& rows, const QString& listFolder) {
  std::vector<TProbeFile> files;
  for (size_t i = 0; i < rows.size(); ++i) {
    int64_t size = 0;
    if (IsHexDigest(rows[i].Target.Text()) && RegularFileSize(AbsolutePath(rows[i].Path, listFolder), size) &&
        size <= kMaxProbeFileBytes)
      files.push_back({size, i});
  }
  std::stable_sort(files.begin(), files.end(), [](const TProbeFile& a, const TProbeFile& b) { return a.Size < b.Size; });
  return files;
}

// The file's Hex digest with `algorithm`; empty when it cannot be read to its end.
QString HexDigestOf(const QString& path, TAlgorithm algorithm, TWorkArea& area) {
  TReadableFile file;
  if (file.Open(path) != 0) return {};
  THashOutcome outcome = HashOpenFile({algorithm, enHex}, u'.', file, area, nullptr);
  if (!outcome.Valid || outcome.ReadStatus < 0 || outcome.Position < 0 || file.ChangedSinceOpen()) return {};
  return outcome.Result.Text();
}

}  // namespace

bool IsHexDigest(QStringView text) {
  return std::all_of(text.cbegin(), text.cend(), IsHexDigit) && !AlgorithmsOfHexLength(text.size()).empty();
}

std::vector<TAlgorithm> AlgorithmsOfHexLength(qsizetype length) {
  std::vector<TAlgorithm> algorithms;
  for (int i = 0; i < kFirstMeasure; ++i)
    if (AlgorithmInfo(i).Bytes * 2 == length) algorithms.push_back(TAlgorithm(i));
  return algorithms;
}

std::vector<TAlgorithm> AlgorithmsMatchingSmallestFile(const TFileList& rows, const QString& listFolder) {
  const std::vector<TProbeFile> files = ProbeFiles(rows, listFolder);
  if (files.empty()) return {};
  const auto area = std::make_unique<TWorkArea>();
  for (const TProbeFile& probe : files) {
    const TFileEntry& row = rows[probe.Row];
    const QString path = AbsolutePath(row.Path, listFolder);
    std::vector<TAlgorithm> matching;
    bool readable = true;
    for (TAlgorithm algorithm : AlgorithmsOfHexLength(row.Target.Text().size())) {
      const QString digest = HexDigestOf(path, algorithm, *area);
      if (digest.isEmpty()) {
        readable = false;
        break;
      }
      if (SameDigestText(digest, row.Target, true)) matching.push_back(algorithm);
    }
    if (readable) return matching;
  }
  return {};
}

}  // namespace velk
