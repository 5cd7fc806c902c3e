#pragma once
// Which first tokens of a list's lines could be digests: a line whose token could not be one
// names no file to verify, and is counted instead of becoming a row.

#include <QStringView>

#include "lists/list_decision.h"

namespace velk {

struct TDigestAlphabet {
  TEncoding Encoding = enHex;  // the characters of this encoding (either letter case)
  bool HexToo = false;         // and those of Hex
  bool AnyToken = true;        // every token (a content measure's text, or no rule at all)
};

// The alphabet of the list's encoding; any token for a content measure. A list read with the
// selection in force or by its tags may still turn out Hex (its digests' length or its tags
// choose a Hex algorithm), so Hex tokens are digests there too.
TDigestAlphabet DigestAlphabetFor(const TListDecision& decision);

bool FitsDigestAlphabet(QStringView token, const TDigestAlphabet& alphabet);

}  // namespace velk
