/*
 * Handles the texts exchanged with the clipboard. Clipboard text is cut, stripped of a leading
 * label and of spaces to give a digest candidate. Selected rows become the text Copy puts there. A
 * pasted digest becomes a row's Target and sets its state. PasteReplacesListTarget tells whether a
 * Target read from the list would be overwritten, and ReplaceListTargetQuestion words the question
 * asked then.
 */
#include "lists/clipboard_text.h"

#include "core/text_compare.h"

namespace velk {

QString ClipboardDigestFromText(QStringView text) {
  text = text.first(std::min(text.size(), kMaxClipboardDigest));
  // A colon at position 1 or 2 belongs to a drive letter; from position 3 on it ends a label.
  if (const qsizetype colon = text.indexOf(u':'); colon >= 2) text = text.sliced(colon + 1);
  QString digest = TrimControls(text).toString();
  digest.remove(u' ');
  return digest;
}

QString CopiedText(const TFileList& rows, const TRowRanges& ranges, TCopiedField field) {
  // One row's Digest or Path, returned alone when a single row is selected.
  const auto single = [field](const TFileEntry& row) { return field == cfDigest ? row.Digest : row.Path; };
  if (RowCount(ranges) == 1) return single(rows[size_t(ranges.front().First)]);
  QString text;
  for (const TRowRange& range : ranges) {
    for (int32_t i = range.First; i <= range.Last; ++i) {
      const TFileEntry& row = rows[size_t(i)];
      if (!text.isEmpty()) text += u'\n';
      // With several rows, digest lines carry the name and a tab before the digest, and lines are
      // joined by LF.
      if (field == cfDigest) text += row.Name + u'\t';
      text += single(row);
    }
  }
  return text;
}

void PasteTarget(TFileEntry& row, const QString& digest, bool caseApplies) {
  row.Target = digest;
  // A row in error keeps its state, and so does a row with an empty Target or Digest.
  if (row.State == fsError || row.Target.isEmpty() || row.Digest.isEmpty()) return;
  // While `caseApplies`, ASCII letters are compared without case.
  const bool same = caseApplies ? SameTextAsciiCI(row.Digest, row.Target) : row.Digest == row.Target;
  row.State = same ? fsVerified : fsFailed;
}

bool PasteReplacesListTarget(const TFileEntry& row, const QString& digest, bool targetsFromList, bool caseApplies) {
  // Only a non-empty Target read from a loaded list counts as one the user would lose.
  if (!targetsFromList || row.Target.isEmpty()) return false;
  return caseApplies ? !SameTextAsciiCI(row.Target, digest) : row.Target != digest;
}

QString ReplaceListTargetQuestion(const QString& name) {
  // The row's name fills "%1" of the question.
  return QStringLiteral("The checksum list gave %1 another digest. Replace it with the one on the clipboard?").arg(name);
}

}  // namespace velk
