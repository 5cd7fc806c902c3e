/*
 * Decides which characters a list line's first token may hold to count as a digest.
 * DigestAlphabetFor derives an alphabet from the list's decision, and FitsDigestAlphabet tests
 * each of a token's characters against it, using the character classes of the helpers below.
 */
#include "lists/digest_alphabet.h"

#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Base32 in both cases, since --lowercase writes it so; "=" is the padding of either family.
bool InEncoding(char16_t c, TEncoding encoding) {
  switch (encoding) {
    case enBase32: return IsLetter(c) || (c >= u'2' && c <= u'7') || c == u'=';
    case enBase64: return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/' || c == u'=';
    case enBase64url: return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'=';
    default: return IsHex(c);
  }
}

}  // namespace

TDigestAlphabet DigestAlphabetFor(const TListDecision& decision) {
  const TDigestChoice& selection = decision.Selection;
  // An invalid algorithm or a content measure gets the default alphabet, whose AnyToken lets every
  // token through.
  if (!IsValidAlgorithm(selection.Algorithm) || selection.Measure()) return {};
  // HexToo is set only for a list read with the selection in force or by its tags.
  return {selection.Encoding, decision.Source == lsInForce || decision.Source == lsTags, false};
}

bool FitsDigestAlphabet(QStringView token, const TDigestAlphabet& alphabet) {
  if (alphabet.AnyToken) return true;
  for (QChar c : token)
    if (!InEncoding(c.unicode(), alphabet.Encoding) && !(alphabet.HexToo && IsHex(c.unicode()))) return false;
  return true;
}

}  // namespace velk
