#pragma once
// Texts exchanged with the clipboard: the digest-like text taken from it, and the digests and
// paths Copy and Copy Path put there.

#include <QString>

namespace velk {

// At most this much of the clipboard's text is looked at.
constexpr qsizetype kMaxClipboardDigest = 256;

// The clipboard's text reduced to a digest candidate: its first 256 characters, only what
// follows a colon at the third character or later ("SHA-256: ..."; "C:" stays), trimmed, and
// without blanks inside.
QString ClipboardDigestFromText(QStringView text);

}  // namespace velk
