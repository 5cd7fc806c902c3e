#pragma once
// A change of the digest choice over the rows. A change of algorithm or encoding over rows that
// hold Targets: a Target is compared with the row's digest as text, so it belongs to the
// algorithm and the encoding it was read or pasted for, and the run of another choice drops it;
// the window asks before, in these words. A change of letter case alone (Uppercase Hashes)
// rewrites the digests in place.

#include <QLocale>
#include <QString>
#include <cstdint>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/plural.h"

namespace velk {

// The question's forms: "%1" the number of rows, "%2" what the Targets belong to, "%3" what the
// rows would be hashed with.
struct TDropTargetsWords {
  TPluralText Algorithm;  // another algorithm: "%2" and "%3" are algorithms
  TPluralText Encoding;   // the same algorithm in another encoding: "%2" and "%3" are encodings
};

// The English forms.
TDropTargetsWords DropTargetsForms();

// The rows that hold a Target, from a list or a paste.
int64_t RowsWithTarget(const TFileList& rows);

// "The expected digests of 5 files belong to SHA-256. Hash with MD4 and drop them?", or for a
// change of encoding alone "… are written in Hex. Hash in Base64 and drop them?". Counts have
// `locale`'s group separators.
QString DropTargetsQuestion(int64_t count, const TDigestChoice& from, const TDigestChoice& to,
                            const TDropTargetsWords& words = DropTargetsForms(), TPluralRule rule = prOneOther,
                            const QLocale& locale = QLocale::c());

// Uppercase Hashes: rewrites the ASCII letters of every row's Digest to upper or lower case;
// rows in error (whose Digest is a message) and every Target stay as they are, and no State
// changes.
void SetDigestLetterCase(TFileList& rows, bool upper);

}  // namespace velk
