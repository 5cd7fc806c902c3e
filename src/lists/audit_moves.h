#pragma once
// Which files a list names as missing are found elsewhere: a missing row whose digest equals
// the digest of a file the list does not name has moved there. Digests are costly, so a found
// file is hashed only when a missing row could be it by its size.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velk {

// A row of a checked list whose file does not exist.
struct TMissingRow {
  int64_t Size = -1;  // the file's size as the list gave it; -1 where the list gives none (GNU lists)
  // What the digest is computed with: rows of one kind are compared by one digest of a file.
  QString Kind;
  QString Digest;  // as DigestKey writes it, so two equal digests are equal texts
};

// A regular file the walk found that the list does not name.
struct TFoundFile {
  int64_t Size = -1;
};

// One digest to compute: of found file `File`, of the kind `Kind`.
struct TDigestJob {
  size_t File = 0;
  QString Kind;
  bool operator==(const TDigestJob&) const = default;
};

// The digests worth computing: of each found file, one for each kind of missing row whose size
// is the file's or not known. None when nothing is missing.
std::vector<TDigestJob> DigestJobsForMoves(const std::vector<TMissingRow>& missing,
                                           const std::vector<TFoundFile>& found);

// For each missing row, the found files it moved to, in the found files' order: none when it
// moved nowhere, several when it has copies. `digests[i]` is the digest of `jobs[i]` as
// DigestKey writes it, empty where it could not be computed.
std::vector<std::vector<size_t>> MatchMoves(const std::vector<TMissingRow>& missing,
                                            const std::vector<TFoundFile>& found,
                                            const std::vector<TDigestJob>& jobs, const std::vector<QString>& digests);

// A digest as compared: Hex and Base32 letters in one case, as their case says nothing;
// Base64's case is part of the digest and stays.
QString DigestKey(QStringView digest, bool caseless);

}  // namespace velk
