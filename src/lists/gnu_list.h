#pragma once
// The checksum list sha256sum, b3sum and their siblings write and read as it stands:
// "digest  name" lines in lower-case hex, LF, no byte order mark, header or comment lines.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "lists/checksum_list_writer.h"

namespace velk {

// The form is offered for Hex digests of the algorithms a common tool checks in it: md5sum,
// sha*sum, b2sum (any length), b3sum, rhash (MD4, RIPEMD-160, Tiger, Whirlpool, SHA-3,
// BLAKE2s-256, CRC-32, CRC-32C) and xxhsum (XXH32, XXH64, XXH128; its XXH3 has a tagged form
// only, and its bare 16 digits are read as XXH64).
bool GnuListApplies(const TDigestChoice& choice);

// The line of a row that is not in error, naming it as `path`: the digest in lower case, two
// blanks, and a name holding "\", LF or CR escaped with the line starting with "\"; for
// BLAKE3 a CR stays as it is, as b3sum writes and reads it.
QByteArray GnuListLine(const TFileEntry& row, const QString& path, TAlgorithm algorithm);

struct TGnuList {
  QByteArray Bytes;
  int64_t LeftOut = 0;  // rows in error: they have no digest to write
};

// Every row not in error in list order, its path written as ListedPath gives it.
TGnuList GnuListBytes(const TFileList& rows, const TListPlace& place, TAlgorithm algorithm);

// True for the names Linux distributions give such lists ("SHA256SUMS", "b3sums.txt"):
// they name their format, so no extension is added to them.
bool IsSumsName(const QString& path);

// The error when a SUMS name names another algorithm than the digests': such a list would
// fail every file it names.
QString SumsNameMismatchText(const QString& path, const QString& algorithm);

// "2 files that could not be read were left out."
QString LeftOutText(int64_t count);

}  // namespace velk
