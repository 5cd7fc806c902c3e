#pragma once
// Texts and addresses of the file and program commands: the trash confirmation and its
// failure report, the About box, the web pages the commands open.

#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/file_entry.h"
#include "core/row_ranges.h"
#include "core/plural.h"

namespace velk {

// The product's homepage, opened by Help > VELK Homepage.
inline constexpr char16_t kHomepageUrl[] = u"https://velk.app/";

// The VirusTotal report page of a digest: the digest is appended as shown.
QString VirusTotalReportUrl(const QString& digest);

// The English forms of the line after the first names a message lists: "… and %1 more".
TPluralText MoreFilesForms();

// The English forms of the trash question's first line: "Move %1 files to the trash?".
TPluralText TrashQuestionForms();

// "Move 3 files to the trash?" (`question`) and the first ten files, one a line, each as its path relative
// to the folder all of them share, but never less than its own folder and name, and with as many
// more folders as tell it from each of `staying` (the rows of the same name that stay), elided in
// the middle past 80 characters, with its control characters visible; then, when there are
// more, `more` with their number. Counts have `locale`'s group separators.
QString TrashQuestion(const QStringList& paths, const QStringList& staying = {}, const TPluralText& more = MoreFilesForms(),
                      TPluralRule rule = prOneOther, const QLocale& locale = QLocale::c(),
                      const TPluralText& question = TrashQuestionForms());

// The paths of the rows outside `selected` whose file name is that of a selected row: copies
// the trash question must tell apart, and a reason to make No its default.
QStringList NamesakesThatStay(const TFileList& rows, const TRowRanges& selected);

// The English forms of the heading of the files that stayed: "%1 files could not be moved to the trash:".
TPluralText TrashFailureForms();

// One line per file that stayed, "path: reason", under `heading` with their number; long lists
// are cut with `more` and the number of the files left out.
QString TrashFailureText(const QStringList& failures, const TPluralText& heading = TrashFailureForms(),
                         const TPluralText& more = MoreFilesForms(), TPluralRule rule = prOneOther,
                         const QLocale& locale = QLocale::c());

// The paths a drop or a paste left out, under `heading`: each shortened to a line, long lists
// cut as above.
QString LeftOutPathsText(const QString& heading, const QStringList& paths, const TPluralText& more = MoreFilesForms(),
                         TPluralRule rule = prOneOther, const QLocale& locale = QLocale::c());

// The About box's words: "%1" the fast paths, the words for none, what VELK does.
struct TAboutWords {
  QString FastPaths;
  QString NoFastPaths;
  QString Description;
};

// The English words.
TAboutWords AboutForms();

// The About box: name and version, the processor's fast paths, a closing line.
QString AboutText(const QString& version, const QString& fastPaths, const TAboutWords& words = AboutForms());

}  // namespace velk
