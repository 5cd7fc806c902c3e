#pragma once
// The status bar panels: the selection summary, the list summary and the verdict.

#include <QLocale>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/file_entry.h"
#include "core/size_text.h"
#include "core/verdict_counts.h"
#include "core/plural.h"

namespace velk {

// The words of the status bar, replaced when the interface language changes.
struct TStatusWords {
  QString Loading = QStringLiteral("Loading...");
  QString Selected = QStringLiteral("Selected");
  QString Total = QStringLiteral("Total");
  TPluralText Files{QStringLiteral("file"), QStringLiteral("files"), QStringLiteral("files")};
  // "%1" stands for the number.
  TPluralText Verified{QStringLiteral("%1 verified"), QStringLiteral("%1 verified"), QStringLiteral("%1 verified")};
  TPluralText Failed{QStringLiteral("%1 failed"), QStringLiteral("%1 failed"), QStringLiteral("%1 failed")};
  TPluralText Unreadable{QStringLiteral("%1 could not be read"), QStringLiteral("%1 could not be read"),
                         QStringLiteral("%1 could not be read")};
  TPluralText NotComputed{QStringLiteral("%1 not computed"), QStringLiteral("%1 not computed"),
                          QStringLiteral("%1 not computed")};
  TPluralText New{QStringLiteral("%1 new"), QStringLiteral("%1 new"), QStringLiteral("%1 new")};
  // The run's files done ("%1") of its files ("%2"), the form chosen by the second.
  TPluralText RunFiles{QStringLiteral("%1 of %2 file"), QStringLiteral("%1 of %2 files"), QStringLiteral("%1 of %2 files")};
  TSizeUnits Units;
  TPluralRule Rule = prOneOther;
};

// "Selected 2 files, 1.50 MB"; empty when nothing is selected.
QString SelectionPanelText(int64_t selected, int64_t selectedBytes, const TStatusWords& words, const QLocale& locale);

// "Total 1,204 files, 3.51 GB"; empty for an empty list.
QString ListPanelText(int64_t rows, int64_t totalBytes, const TStatusWords& words, const QLocale& locale);

// One part of the verdict panel; the window marks it with the colour of its state.
struct TVerdictPart {
  TFileState State;  // fsVerified, fsFailed, fsError or fsNew; fsNone for the rows not computed
  int64_t Count;
  QString Text;      // "1,204 verified"
  bool operator==(const TVerdictPart&) const = default;
};

// The counts above 0 in the order verified, failed, could not be read, not computed, new.
std::vector<TVerdictPart> VerdictParts(const TVerdictCounts& counts, const TStatusWords& words, const QLocale& locale);

// "5 verified, 1 failed, 1 could not be read"; empty when no row has a verdict.
QString VerdictPanelText(const std::vector<TVerdictPart>& parts);

// "1,204 files": the rows a walk has found so far.
QString FilesText(int64_t rows, const TStatusWords& words, const QLocale& locale);

// " — 37%": how far a file is read, once it has been read for a second; empty before, and for
// a file of unknown or no size.
QString FileProgressSuffix(int64_t bytes, int64_t size, int64_t milliseconds);

// The file being read as its panel shows it: the path shortened until it fits (`fits`) beside
// the widest percent the file can show, then that file's percent once it is shown. The room is
// kept from the file's first look, so the path stays as it is while the percent grows.
QString CurrentFileText(const QString& path, int64_t bytes, int64_t size, int64_t milliseconds,
                        const std::function<bool(const QString&)>& fits);

// "3 of 22 files": the run's files done. A count, not a percent, so that it cannot be read as
// the percent of the big file beside it, which stands still at "0%" while that file is read.
QString ProgressPanelText(int32_t done, int32_t count, const TStatusWords& words, const QLocale& locale);

// The time of a run for the window caption: seconds with three decimals and the locale's
// decimal separator but no group separator, then "s" ("1234.567s").
QString ElapsedCaption(int64_t milliseconds, QLocale locale);

}  // namespace velk
