#pragma once
// Finding and reading the language file, with a limit on its size.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace velk {

// Far above any language file (the texts it can give take a few hundred kilobytes at most),
// far below what would keep the start-up busy.
constexpr int64_t kMaxLanguageFileBytes = int64_t(16) << 20;

struct TLanguageSource {
  enum TStatus { Missing, TooLarge, Read } Status = Missing;
  QString Path;      // the file that was found
  QByteArray Bytes;  // its contents, when read
};

// The first of `candidates` that can be opened. One larger than kMaxLanguageFileBytes is not
// read: its size is checked first, and a file that grows while it is read (or one whose size
// the system does not report) is stopped at the limit.
TLanguageSource ReadLanguageSource(const QStringList& candidates);

// The first of `candidates` that can be opened, as ReadLanguageSource finds it; empty when none can.
QString FindLanguageFile(const QStringList& candidates);

// The English heading of the tip below.
QString MissingLanguageFileHeading();

// The language-file item's tip when no file was found: `heading`, then where one is looked for,
// in order, one a line.
QString MissingLanguageFileTip(const QStringList& candidates, const QString& heading = MissingLanguageFileHeading());

// In English, "%1" the file, "%2" the limit in MB.
QString LanguageFileTooLargeWords();

// The message for a language file that is too large.
QString LanguageFileTooLargeText(const QString& path, const QString& words = LanguageFileTooLargeWords());

}  // namespace velk
