/*
 * Words the question asked before a change of algorithm or encoding drops the rows' Targets,
 * counts the rows that hold one, and rewrites digest letter case in place. DropTargetsQuestion
 * picks the algorithm or the encoding forms, lets CountedText fill in the count, then puts the
 * names in place of "%2" and "%3".
 */
#include "core/choice_change.h"

#include <algorithm>

#include "core/locale_text.h"

namespace velk {

TDropTargetsWords DropTargetsForms() {
  // One plural sentence serves as both the second and the third form.
  const QString algorithm = QStringLiteral("The expected digests of %1 files belong to %2. Hash with %3 and drop them?");
  const QString encoding = QStringLiteral("The expected digests of %1 files are written in %2. Hash in %3 and drop them?");
  return {{QStringLiteral("The expected digest of %1 file belongs to %2. Hash with %3 and drop it?"), algorithm, algorithm},
          {QStringLiteral("The expected digest of %1 file is written in %2. Hash in %3 and drop it?"), encoding, encoding}};
}

int64_t RowsWithTarget(const TFileList& rows) {
  return std::count_if(rows.begin(), rows.end(), [](const TFileEntry& row) { return !row.Target.IsEmpty(); });
}

namespace {

QString EncodingText(TEncoding encoding) {
  const std::string_view name = EncodingName(encoding);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

}  // namespace

QString DropTargetsQuestion(int64_t count, const TDigestChoice& from, const TDigestChoice& to,
                            const TDropTargetsWords& words, TPluralRule rule, const QLocale& locale) {
  // When both algorithm and encoding differ, the algorithm names win; the encoding words are used
  // only when the algorithm stays the same.
  const bool algorithm = from.Algorithm != to.Algorithm;
  const QString before = algorithm ? AlgorithmName(from.Algorithm) : EncodingText(from.Encoding);
  const QString after = algorithm ? AlgorithmName(to.Algorithm) : EncodingText(to.Encoding);
  // The count is filled in first and the two names replaced in its result. For example, 5 rows
  // going from SHA-256 to MD4 give the header's sample sentence.
  return CountedText(count, WholeNumberText(count, locale), algorithm ? words.Algorithm : words.Encoding, rule)
      .replace(QStringLiteral("%2"), before)
      .replace(QStringLiteral("%3"), after);
}

void SetDigestLetterCase(TFileList& rows, bool upper) {
  for (TFileEntry& row : rows)
    if (row.State != fsError) row.Digest.SetLetterCase(upper);
}

}  // namespace velk
