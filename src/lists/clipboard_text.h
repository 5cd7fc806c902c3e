#pragma once
// Texts exchanged with the clipboard: the digest-like text taken from it, and the digests and
// paths Copy and Copy Path put there.

#include <QString>

#include "core/file_entry.h"
#include "core/row_ranges.h"

namespace velk {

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

// Paste of a digest onto a row: it becomes the row's Target and, unless the row is in error,
// the row is verified when the digest equals its own (ASCII letters folded while
// `caseApplies`), failed otherwise.
void PasteTarget(TFileEntry& row, const QString& digest, bool caseApplies);

// True when pasting `digest` onto `row` would replace a Target read from a checksum list
// (`targetsFromList`) with another value (ASCII letters folded while `caseApplies`): the value
// the list gave would be lost, so the user is asked first.
bool PasteReplacesListTarget(const TFileEntry& row, const QString& digest, bool targetsFromList, bool caseApplies);

// The question asked then, naming the row.
QString ReplaceListTargetQuestion(const QString& name);

}  // namespace velk
