#pragma once
// Texts and addresses of the file and program commands: the trash confirmation and its
// failure report, the About box, the web pages the commands open.

#include <QString>
#include <QStringList>

namespace velk {

// The product's homepage, opened by Help > VELK Homepage.
inline constexpr char16_t kHomepageUrl[] = u"https://velk.app/";

// The VirusTotal report page of a digest: the digest is appended as shown.
QString VirusTotalReportUrl(const QString& digest);

// "Move 3 files to the trash?" followed by the first of the names and, when there are more,
// how many more.
QString TrashQuestion(const QStringList& names);

// One line per file that stayed, "path: reason", under a short heading; long lists are cut
// with the number of the files left out.
QString TrashFailureText(const QStringList& failures);

// The paths a drop or a paste left out, under `heading`: each shortened to a line, long lists
// cut as above.
QString LeftOutPathsText(const QString& heading, const QStringList& paths);

// The About box: name and version, the processor's fast paths, a closing line.
QString AboutText(const QString& version, const QString& fastPaths);

}  // namespace velk
