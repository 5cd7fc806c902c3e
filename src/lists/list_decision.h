#pragma once
// Whether a file is taken as a checksum list, and with which algorithm and encoding: the
// header decides, else the file's name (a Linux SUMS name, or the extension), else the tags of
// its lines, else (only when the user asked for a list) the selection in force, unless the
// digests' length says otherwise.

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/file_entry.h"
#include "lists/list_header.h"

namespace velk {

enum TListSource : int {
  lsMissing,    // no file at the path: nothing changes
  lsNotAList,   // neither header nor extension, and not forced: an ordinary file
  lsHeader,     // the header named the algorithm and encoding
  lsExtension,  // the name (SUMS name or extension) named the algorithm; the encoding is Hex
  lsInForce,    // forced: read with the selection in force, the boxes untouched
  lsDigestLength,  // forced, and the digests' one length named the algorithm; the encoding is Hex
  lsDigestMatch,   // forced, and one algorithm alone made the digest of a file the list names; Hex
  lsTags,       // the tags of its lines name the algorithm (DecidedByTags); the encoding is Hex
};

struct TListDecision {
  TListSource Source = lsNotAList;
  TDigestChoice Selection;  // what the list is read with, when it is read; letter case is not a list's
  bool Loads() const { return Source >= lsHeader; }
};

// The algorithm a header-less list with this file name is read with, if any: a Linux SUMS
// name ("SHA256SUMS", "b3sums.txt": any case, ".txt" allowed), else the extension.
std::optional<TAlgorithm> AlgorithmFromListExtension(const QString& path);

// File-name patterns of the lists whose name names the algorithm: "*" and each extension a
// list is read from, and each SUMS name alone and with ".txt".
QStringList ListNamePatterns();

// The algorithm whose Hex digests have this many characters, among the ones a list's length
// can name (MD5, SHA-1, SHA-224, SHA-256, SHA-384, SHA-512); none for any other length.
std::optional<TAlgorithm> AlgorithmForDigestLength(qsizetype length);

// A list read with the selection in force of which no digest has the Hex length of that
// algorithm, while all have one length that names an algorithm, could never verify a file:
// it is read with that algorithm instead. Any other decision is returned as it is.
TListDecision RefinedByDigestLengths(const TListDecision& decision, const TFileList& rows);

// The decision for an existing file whose first bytes are `head` (empty when they could not
// be read).
TListDecision DecideListLoad(const QString& path, QByteArrayView head, bool force, const TDigestChoice& inForce,
                             const QLocale& locale = QLocale::system());

}  // namespace velk
