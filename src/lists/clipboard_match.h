#pragma once
// The rows the followed digest (the clipboard's, or the selected text's) matches, and what the
// status bar says about them when a new text arrives: a match far down a long list is scrolled
// into view and named, since its colour alone is seen by nobody.

#include <QLocale>
#include <QString>
#include <cstdint>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/line_shade.h"
#include "lang/plural.h"

namespace velk {

struct TClipboardMatch {
  int64_t Count = 0;
  int64_t First = -1;  // the first matching row in list order; -1 when none matches
};

// The rows the list colours as a match.
TClipboardMatch FindClipboardMatch(const TFileList& rows, const TShadeRules& rules);

// `text` could be a digest of `algorithm` in `encoding`: the encoding's characters, and the
// length its digests have. Never for a content measure.
bool LooksLikeDigest(const QString& text, const TDigestChoice& choice);

// The status bar's words, replaced when the interface language changes.
struct TMatchWords {
  QString Name = QStringLiteral("The clipboard's digest matches %1");  // the one file's name
  TPluralText Files{QStringLiteral("The clipboard's digest matches %1 file"),
                    QStringLiteral("The clipboard's digest matches %1 files"),
                    QStringLiteral("The clipboard's digest matches %1 files")};
  QString None = QStringLiteral("The clipboard's digest matches no file");
};

// The note on a new text: the one file's name, the number of files, or no file while the text
// `looksLikeDigest`; empty otherwise.
QString ClipboardMatchText(const TClipboardMatch& match, const TFileList& rows, bool looksLikeDigest,
                           const TMatchWords& words, TPluralRule rule, const QLocale& locale);

}  // namespace velk
