#pragma once
// Texts and addresses of the file and program commands: the trash confirmation and its
// failure report, the About box, the web pages the commands open.

#include <QLocale>
#include <QString>
#include <QStringList>

#include "lang/plural.h"

namespace velk {

// The product's homepage, opened by Help > VELK Homepage.
inline constexpr char16_t kHomepageUrl[] = u"https://velk.app/";

// The VirusTotal report page of a digest: the digest is appended as shown.
QString VirusTotalReportUrl(const QString& digest);

// The English forms of the line after the first names a message lists: "… and %1 more".
TPluralText MoreFilesForms();

// "Move 3 files to the trash?" and the first ten files, one a line, each as its path relative
// to the folder all of them share (the name alone when they share one folder), elided in the
// middle past 80 characters, with its control characters visible; then, when there are more,
// `more` with their number. Counts have `locale`'s group separators.
QString TrashQuestion(const QStringList& paths, const TPluralText& more = MoreFilesForms(), TPluralRule rule = prOneOther,
                      const QLocale& locale = QLocale::c());

// One line per file that stayed, "path: reason", under a short heading; long lists are cut
// with the number of the files left out.
QString TrashFailureText(const QStringList& failures);

// The paths a drop or a paste left out, under `heading`: each shortened to a line, long lists
// cut as above.
QString LeftOutPathsText(const QString& heading, const QStringList& paths);

// The About box: name and version, the processor's fast paths, a closing line.
QString AboutText(const QString& version, const QString& fastPaths);

}  // namespace velk
