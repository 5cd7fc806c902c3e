#pragma once
// One line of a checksum list: a digest, a blank and a file name (an asterisk before the
// name and more blanks allowed), a tagged line "SHA256 (name) = digest", or a line the reader
// skips, and why.

#include <QStringView>

#include <optional>

#include "core/algorithm_catalogue.h"

namespace velk {

// The algorithm labels of tagged list lines, "SHA256 (name) = digest", as coreutils' --tag,
// rhash --bsd, xxhsum --tag and cksum write them.

// The catalogue algorithm whose kernel computes what `tag` names, if any (TagAlgorithm in
// core/foreign_target.h: a catalogue name, or a spelling those tools and openssl dgst write).
std::optional<TAlgorithm> AlgorithmForListTag(QStringView tag);

enum TLineVerdict : int {
  lvRow,             // a digest and a name
  lvEmpty,           // the line is empty
  lvComment,         // "#" or ";" as the very first character
  lvNoBlank,         // no U+0020 anywhere (a tab does not count)
  lvEmptyField,      // digest or name empty after trimming
  lvColonInDigest,   // the digest holds ":" (a drive letter, a "name: message" comment)
};

struct TListLine {
  TLineVerdict Verdict = lvEmpty;
  QStringView Digest;     // set for lvRow; views into the line
  QStringView Name;       // trimmed
  QStringView ExactName;  // the same name untrimmed, for a file whose name starts or ends in blanks
  bool Escaped = false;   // a GNU escaped line: both names hold "\\", "\n" and "\r" escapes
  QStringView Tag;        // the algorithm label of a tagged line, as written; empty otherwise
};

// A U+FEFF at the start of the line (the mark of a list appended to another) is dropped
// first. A line "TAG (name) = digest" whose TAG names an algorithm (AlgorithmForListTag; blanks
// may pad it, as rhash writes several) is a tagged line: the name is everything between the
// first "(" and the last ") = " (trimmed, and exactly as written), with GNU escapes when the
// line starts with "\". A line that starts with "\" is a GNU escaped line when its name's escapes
// are valid.
// The digest is everything before the first blank. When one blank and a mode character
// ("*" binary, a blank text) follow it, as GNU tools write, the name is everything after
// them, "*" included; otherwise the name is everything after the first "*" of the line if it
// holds one, else after the first blank. Both are trimmed.
TListLine ParseListLine(QStringView line);

// True when `start`, the beginning of a line, already reads as a GNU tool's text-mode line: a
// hex digest (after the "\" of an escaped line) and two blanks. b3sum writes a CR inside a
// name as it is, so a lone CR past this point belongs to the name.
bool StartsGnuTextLine(QStringView start);

}  // namespace velk
