/*
 * Finds the rows shaded as matching the followed digest and words the status bar's note on them.
 * FindClipboardMatch gives the count and the first index, and ClipboardMatchText picks the name,
 * the count or "no file" from these. LooksLikeDigest decides whether "no file" is worth saying.
 */
#include "lists/clipboard_match.h"

#include <vector>

#include "core/algorithm_catalogue.h"
#include "engine/encode_digest.h"
#include "lists/digest_alphabet.h"

namespace velk {

TClipboardMatch FindClipboardMatch(const TFileList& rows, const TShadeRules& rules) {
  TClipboardMatch match;
  if (rules.ClipboardDigest.isEmpty()) return match;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!MatchesClipboardDigest(rows[i], rules)) continue;
    if (match.Count++ == 0) match.First = int64_t(i);
  }
  return match;
}

bool LooksLikeDigest(const QString& text, const TDigestChoice& choice) {
  if (!IsValidAlgorithm(choice.Algorithm) || choice.Measure()) return false;
  // The encoder itself says how long a digest of this size is, padding included.
  QString sample;
  // Zero bytes of the algorithm's digest size are encoded only to measure the encoded length: a
  // 32-byte digest in Hex gives 64 characters.
  const std::vector<uint8_t> zeros(size_t(AlgorithmInfo(choice.Algorithm).Bytes));
  EncodeDigest(sample, choice.Encoding, zeros.data(), zeros.size());
  // The alphabet is the encoding's own, with neither Hex nor any token allowed.
  return text.size() == sample.size() && FitsDigestAlphabet(text, {choice.Encoding, false, false});
}

QString ClipboardMatchText(const TClipboardMatch& match, const TFileList& rows, bool looksLikeDigest,
                           const TMatchWords& words, TPluralRule rule, const QLocale& locale) {
  // Exactly one match names that row.
  if (match.Count == 1) return words.Name.arg(rows[size_t(match.First)].Name);
  if (match.Count > 1) return CountedText(match.Count, locale.toString(qlonglong(match.Count)), words.Files, rule);
  return looksLikeDigest ? words.None : QString();
}

}  // namespace velk
