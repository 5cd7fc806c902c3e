#pragma once
// The list's side of the clipboard: the digest taken from its text, the rows that digest
// matches and what the status bar says of them, and what Copy, Copy Path and Paste do.

#include <QLocale>
#include <QString>

#include <cstdint>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/line_shade.h"
#include "core/row_ranges.h"
#include "core/plural.h"

namespace velk {

// Texts exchanged with the clipboard: the digest-like text taken from it, and the digests and
// paths Copy and Copy Path put there.

// At most this much of the clipboard's text is looked at.
constexpr qsizetype kMaxClipboardDigest = 256;

// The clipboard's text reduced to a digest candidate: its first 256 characters, only what
// follows a colon at the third character or later ("SHA-256: ..."; "C:" stays), trimmed, and
// without blanks inside.
QString ClipboardDigestFromText(QStringView text);

enum TCopiedField { cfDigest, cfPath };

// What Copy (digests) or Copy Path puts on the clipboard for the rows of `ranges`: one row's
// Digest or Path alone; for several, one line per row in list order ("Name<TAB>Digest", or the
// Path), joined by LF without a line break after the last: pasted into a terminal or an editor,
// a CR would end every line in a stray character.
QString CopiedText(const TFileList& rows, const TRowRanges& ranges, TCopiedField field);

// Paste of a digest onto a row: it becomes the row's Target, a pasted one unless it is the same
// digest the row had, and, unless the row is in error, the row is verified when the digest equals its own (ASCII letters folded while
// `caseApplies`), failed otherwise.
void PasteTarget(TFileEntry& row, const QString& digest, bool caseApplies);

// True when pasting `digest` onto `row` would replace a Target with another value (ASCII
// letters folded while `caseApplies`) that the user would lose: one read from a checksum list
// (the rows of a loaded list, `targetsFromList`) or pasted before. The user is asked first.
bool PasteReplacesTarget(const TFileEntry& row, const QString& digest, bool targetsFromList, bool caseApplies);

// The question's words, "%1" the row's name.
struct TReplaceTargetWords {
  QString FromList;  // "The checksum list gave %1 another digest. Replace it with the one on the clipboard?"
  QString Pasted;    // "%1 already has another digest, pasted before. Replace it …?"
};

// The English words.
TReplaceTargetWords ReplaceTargetForms();

// The question asked then, naming the row and where its Target came from.
QString ReplaceTargetQuestion(const TFileEntry& row, const TReplaceTargetWords& words = ReplaceTargetForms());

// The rows the followed digest (the clipboard's, or the selected text's) matches, and what the
// status bar says about them when a new text arrives: a match far down a long list is scrolled
// into view and named, since its colour alone is seen by nobody.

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
