#pragma once
// A bare list (no header, no name that says which algorithm made it) is read with the
// selection in force. Its own digests can say which algorithm made them; and a check of it that
// verified nothing names the other algorithms whose digests have that length.

#include <QString>

#include "core/file_entry.h"
#include "lists/list_decision.h"

namespace velk {

// The decision before the check. When exactly one algorithm made the digest the list gives its
// smallest readable file (a relative name is read from `listFolder`), the list is read with it
// in Hex (lsDigestMatch, unless that is the selection in force); when none or several did, the
// digests' length may still name one (RefinedByDigestLengths). Any decision but lsInForce is
// returned as it is.
TListDecision SettledByDigests(const TListDecision& decision, const TFileList& rows, const QString& listFolder);

// "Read as BLAKE3: the digests match it" for a decision SettledByDigests made from a file's
// digest; empty for any other.
QString SettledByDigestsText(const TListDecision& decision);

// After the check of a list read with the selection in force or the algorithm its digests'
// length names: when a file failed and none verified, and every digest is Hex of one length that
// other algorithms share, "no file verified with SHA-256; 64-digit digests are also BLAKE3,
// SHA3-256, ..." ("are" without "also" when the algorithm used has other digests; the algorithms
// lists are published for first). Empty otherwise.
QString NothingVerifiedText(const TListDecision& decision, const TFileList& rows);

}  // namespace velk
