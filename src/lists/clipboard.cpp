/*
 * Handles the list's side of the clipboard. ClipboardDigestFromText reduces clipboard text to a
 * digest candidate, and CopiedText builds what Copy and Copy Path put there. For Paste,
 * PasteReplacesTarget tells whether a question is needed before PasteTarget sets the Target and
 * the row's state. FindClipboardMatch counts the rows the followed digest shades, and
 * ClipboardMatchText turns that count into the status bar's note.
 */
#include "lists/clipboard.h"

#include "core/algorithm_catalogue.h"
#include "core/encode_digest.h"
#include "core/text_compare.h"

namespace velk {

QString ClipboardDigestFromText(QStringView text) {
  // Longer clipboard texts are cut to kMaxClipboardDigest (256) characters before anything else is
  // looked at.
  text = text.first(std::min(text.size(), kMaxClipboardDigest));
  // A colon at position 1 or 2 belongs to a drive letter; from position 3 on it ends a label.
  if (const qsizetype colon = text.indexOf(u':'); colon >= 2) text = text.sliced(colon + 1);
  QString digest = TrimControls(text).toString();
  // Only the space character is removed from inside: "ab cd" becomes "abcd".
  digest.remove(u' ');
  return digest;
}

QString CopiedText(const TFileList& rows, const TRowRanges& ranges, TCopiedField field) {
  const auto single = [field](const TFileEntry& row) { return field == cfDigest ? row.Digest.Text() : row.Path; };
  // A single row gives its Digest or Path alone, without the name and without a line break.
  if (RowCount(ranges) == 1) return single(rows[size_t(ranges.front().First)]);
  QString text;
  for (const TRowRange& range : ranges) {
    for (int32_t i = range.First; i <= range.Last; ++i) {
      const TFileEntry& row = rows[size_t(i)];
      if (!text.isEmpty()) text += u'\n';
      // For several rows each digest line is prefixed by the row's name and a tab, e.g.
      // "a.txt<TAB>digest" and then "b.txt<TAB>digest", joined by LF.
      if (field == cfDigest) text.append(row.Name()).append(u'\t');
      text += single(row);
    }
  }
  return text;
}

void PasteTarget(TFileEntry& row, const QString& digest, bool caseApplies) {
  // The same digest in another letter case is still the list's.
  if (row.Target.IsEmpty() || !SameDigestText(row.Target, TDigestCell(digest), caseApplies)) row.TargetPasted = true;
  row.Target = digest;
  // A row in error keeps its state, and so does a row lacking either digest.
  if (row.State == fsError || row.Target.IsEmpty() || row.Digest.IsEmpty()) return;
  const bool same = SameDigestText(row.Digest, row.Target, caseApplies);
  row.State = same ? fsVerified : fsFailed;
}

bool PasteReplacesTarget(const TFileEntry& row, const QString& digest, bool targetsFromList, bool caseApplies) {
  // A Target counts as worth a question only when it came from the list or was pasted before; an
  // empty Target never asks.
  if (!(targetsFromList || row.TargetPasted) || row.Target.IsEmpty()) return false;
  return !SameDigestText(row.Target, digest, caseApplies);
}

TReplaceTargetWords ReplaceTargetForms() {
  return {QStringLiteral("The checksum list gave %1 another digest. Replace it with the one on the clipboard?"),
          QStringLiteral("%1 already has another digest, pasted before. Replace it with the one on the clipboard?")};
}

QString ReplaceTargetQuestion(const TFileEntry& row, const TReplaceTargetWords& words) {
  // Every "%1" in the chosen words is replaced by the row's name.
  return QString(row.TargetPasted ? words.Pasted : words.FromList).replace(QStringLiteral("%1"), row.Name().toString());
}

TClipboardMatch FindClipboardMatch(const TFileList& rows, const TShadeRules& rules) {
  TClipboardMatch match;
  if (rules.ClipboardDigest.isEmpty()) return match;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!MatchesClipboardDigest(rows[i], rules)) continue;
    // Only the first match records its index; later matches just raise Count.
    if (match.Count++ == 0) match.First = int64_t(i);
  }
  return match;
}

bool LooksLikeDigest(const QString& text, const TDigestChoice& choice) {
  // An invalid algorithm or a content measure is never taken as a digest.
  if (!IsValidAlgorithm(choice.Algorithm) || choice.Measure()) return false;
  // The encoder's own length of a digest of this size, padding included.
  return text.size() == EncodedDigestLength(size_t(AlgorithmInfo(choice.Algorithm).Bytes), choice.Encoding) &&
         IsDigestText(text, choice.Encoding);
}

QString ClipboardMatchText(const TClipboardMatch& match, const TFileList& rows, bool looksLikeDigest,
                           const TMatchWords& words, TPluralRule rule, const QLocale& locale) {
  if (match.Count == 1) return words.Name.arg(rows[size_t(match.First)].Name());
  if (match.Count > 1) return CountedText(match.Count, locale.toString(qlonglong(match.Count)), words.Files, rule);
  // With no match, the note appears only while the text looks like a digest.
  return looksLikeDigest ? words.None : QString();
}

}  // namespace velk
