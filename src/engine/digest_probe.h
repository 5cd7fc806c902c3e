#pragma once
// Which algorithm made a list that does not say: one small file the list names is hashed with
// every algorithm whose Hex digests have the length of the digest the list gives that file.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/algorithm_catalogue.h"
#include "core/file_entry.h"

namespace velk {

// Larger files are not hashed to find the algorithm: the run would wait for them several times.
constexpr int64_t kMaxProbeFileBytes = int64_t(16) << 20;

// The algorithms whose Hex digests have `length` characters, in the catalogue's order (no
// content measure).
std::vector<TAlgorithm> AlgorithmsOfHexLength(qsizetype length);

// A digest some algorithm could have made in Hex: hex digits only, of a length one has.
bool IsHexDigest(QStringView text);
// Hex digits only, of any length.
bool IsHexText(QStringView text);

// The algorithms whose Hex digest of the smallest readable regular file the rows name (at most
// kMaxProbeFileBytes; a relative name is read from `listFolder`) is the digest its row gives,
// letter case aside. Empty when no row names such a file with a digest in Hex.
std::vector<TAlgorithm> AlgorithmsMatchingSmallestFile(const TFileList& rows, const QString& listFolder);

// The same a row at a time, for a list too long to hold: only the `kept` smallest files are
// remembered.
class TProbeFiles {
 public:
  TProbeFiles(const QString& listFolder, size_t kept) : ListFolder(listFolder), Kept(kept) {}
  void Add(const TFileEntry& row);
  // The algorithms, as above; none when every file remembered could not be read while more were
  // met, which only a look at every row again could settle.
  std::optional<std::vector<TAlgorithm>> Matching();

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

}  // namespace velk
