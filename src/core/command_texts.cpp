/*
 * Builds the texts of the trash confirmation, the trash failure report, the left-out paths message
 * and the About box, and the VirusTotal report address. Every list goes through FirstLines, which
 * keeps ten lines and adds a counted "and N more" line. TrashQuestion shows each path only below
 * the folder the selection shares, keeping as many parent folders as needed to tell it from
 * same-named rows that stay; NamesakesThatStay collects those rows from the selected ranges.
 */
#include "core/command_texts.h"

#include <QSet>

#include <algorithm>
#include <vector>

#include "core/locale_text.h"
#include "core/path_shortening.h"
#include "core/shown_path.h"

namespace velk {
namespace {

// A message box taller than the screen hides its buttons: list this many names at most.
constexpr qsizetype kNamesShown = 10;
// A path of thousands of characters would make the box wider than the screen.
constexpr qsizetype kPathLineChars = 120;
// The trash question's lines stay shorter: it asks about each of them.
constexpr qsizetype kTrashLineChars = 80;

// Up to ten of `lines`, then `more` with the number of the `count` lines left out.
QString FirstLines(const QStringList& lines, qsizetype count, const TPluralText& more, TPluralRule rule,
                   const QLocale& locale) {
  // The rest is counted from `count`, not from lines.size(), so callers may pass lines already
  // cut. For example, TrashQuestion passes ten lines for 25 paths, which gives "… and 15 more".
  QString text = lines.mid(0, kNamesShown).join(u'\n');
  const qsizetype left = count - kNamesShown;
  if (left > 0) text += u'\n' + CountedText(left, WholeNumberText(left, locale), more, rule);
  return text;
}

}  // namespace

QString VirusTotalReportUrl(const QString& digest) {
  return QStringLiteral("https://www.virustotal.com/gui/file/") + digest;
}

TPluralText MoreFilesForms() {
  // One sentence fills all three forms, since the line reads the same for any count.
  const QString text = QStringLiteral("\u2026 and %1 more");
  return {text, text, text};
}

namespace {

// With no slash, lastIndexOf gives -1, so the whole path is the name.
QStringView FileNameOf(QStringView path) { return path.sliced(path.lastIndexOf(u'/') + 1); }

// Where `path` is shown from: past `folder` characters (the folder the selection shares), but
// from its own folder at least, and from further up while a path in `staying` ends the same.
qsizetype ShownFrom(QStringView path, qsizetype folder, const QStringList& staying) {
  const qsizetype name = path.lastIndexOf(u'/') + 1;
  // Starts at the end of the shared folder, but never past the start of the path's own parent. For
  // example, "a/b/c.txt" with folder 4 gives name 4, parent start 2, and from 2, which shows
  // "b/c.txt".
  qsizetype from = std::min(folder, name >= 2 ? path.lastIndexOf(u'/', name - 2) + 1 : qsizetype(0));
  const auto sameEnd = [&](const QString& other) {
    const QStringView end = path.sliced(from);
    // A match must start at a slash or be the whole other path, so "xb/c.txt" does not match
    // "b/c.txt".
    return other.endsWith(end) && (other.size() == end.size() || other[other.size() - end.size() - 1] == u'/');
  };
  // Each step moves the start up one folder while any namesake still ends the same, and stops at
  // the start of the path.
  while (from > 0 && std::any_of(staying.begin(), staying.end(), sameEnd))
    from = from >= 2 ? path.lastIndexOf(u'/', from - 2) + 1 : 0;
  return from;
}

}  // namespace

TPluralText TrashQuestionForms() {
  return {QStringLiteral("Move %1 file to the trash?"), QStringLiteral("Move %1 files to the trash?"),
          QStringLiteral("Move %1 files to the trash?")};
}

QString TrashQuestion(const QStringList& paths, const QStringList& staying, const TPluralText& more, TPluralRule rule,
                      const QLocale& locale, const TPluralText& question) {
  const qsizetype folder = CommonFolder(paths).size();
  QStringList lines;
  for (const QString& path : paths.mid(0, kNamesShown)) {
    QStringList namesakes;
    for (const QString& other : staying)
      if (FileNameOf(other) == FileNameOf(path)) namesakes.append(other);
    lines.append(VisibleControls(ElidedInMiddle(path.mid(ShownFrom(path, folder, namesakes)), kTrashLineChars)));
  }
  return CountedText(paths.size(), WholeNumberText(paths.size(), locale), question, rule) + QStringLiteral("\n\n") +
         FirstLines(lines, paths.size(), more, rule, locale);
}

QStringList NamesakesThatStay(const TFileList& rows, const TRowRanges& selected) {
  // The views in `names` point into the rows' Paths, so `rows` must outlive them.
  std::vector<bool> isSelected(rows.size());
  QSet<QStringView> names;
  for (const TRowRange& r : selected)
    for (int32_t i = r.First; i <= r.Last; ++i) {
      isSelected[size_t(i)] = true;
      names.insert(FileNameOf(rows[size_t(i)].Path));
    }
  QStringList staying;
  for (size_t i = 0; i < rows.size(); ++i)
    if (!isSelected[i] && names.contains(FileNameOf(rows[i].Path))) staying.append(rows[i].Path);
  return staying;
}

TPluralText TrashFailureForms() {
  return {QStringLiteral("%1 file could not be moved to the trash:"),
          QStringLiteral("%1 files could not be moved to the trash:"),
          QStringLiteral("%1 files could not be moved to the trash:")};
}

QString TrashFailureText(const QStringList& failures, const TPluralText& heading, const TPluralText& more,
                         TPluralRule rule, const QLocale& locale) {
  return CountedText(failures.size(), WholeNumberText(failures.size(), locale), heading, rule) +
         QStringLiteral("\n\n") + FirstLines(failures, failures.size(), more, rule, locale);
}

QString LeftOutPathsText(const QString& heading, const QStringList& paths, const TPluralText& more, TPluralRule rule,
                         const QLocale& locale) {
  QStringList lines;
  for (const QString& path : paths)
    lines.append(ShortenPath(path, [](const QString& line) { return line.size() <= kPathLineChars; }));
  return heading + QStringLiteral("\n\n") + FirstLines(lines, lines.size(), more, rule, locale);
}

TAboutWords AboutForms() {
  return {QStringLiteral("Fast paths on this processor: %1"), QStringLiteral("none (portable code)"),
          QStringLiteral("VELK computes checksums, digests and content measures of files and verifies them against "
                         "checksum lists.")};
}

QString AboutText(const QString& version, const QString& fastPaths, const TAboutWords& words) {
  QString paths = words.FastPaths;
  // An empty list of fast paths is shown with the words for none.
  paths.replace(QStringLiteral("%1"), fastPaths.isEmpty() ? words.NoFastPaths : fastPaths);
  return QStringLiteral("VELK ") + version + QStringLiteral("\n\n") + paths + QStringLiteral("\n\n") + words.Description;
}

}  // namespace velk
