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
  lvEmpty,           // the line is empty, or blanks only
  lvComment,         // "#" or ";" as the very first character, or ";" after blanks (an indented header)
  lvNoBlank,         // no U+0020 after the digest (a tab does not count)
  lvEmptyField,      // digest or name empty
  lvColonInDigest,   // the digest holds ":" (a drive letter, a "name: message" comment)
};

// How the untagged lines of a list give their names. A list is in one form or the other, as the
// first of its checksum lines shows: coreutils decides it so, and a name that starts with a
// blank or "*" can only be read right once the form is known.
enum TNameForm : int {
  nfUndecided,  // no checksum line read yet
  nfModeChar,   // "digest  name" or "digest *name": a mode character between digest and name
  nfOneBlank,   // "digest name": the name is everything after the first blank, blanks and "*" included
};

struct TListLine {
  TLineVerdict Verdict = lvEmpty;
  QStringView Digest;     // set for lvRow; views into the line
  QStringView Name;       // trimmed; exactly as written when trimming would leave nothing
  QStringView ExactName;  // the same name untrimmed, for a file whose name starts or ends in blanks
  bool Escaped = false;   // a GNU escaped line: both names hold "\\", "\n" and "\r" escapes
  QStringView Tag;        // the algorithm label of a tagged line, as written; empty otherwise
  TNameForm Form = nfUndecided;  // the form an untagged row's line shows
};

// A U+FEFF at the start of the line (the mark of a list appended to another) is dropped
// first, then blanks and tabs before the digest, a tag or the "\" of an escaped line. A line
// "TAG (name) = digest" whose TAG names an algorithm (AlgorithmForListTag; blanks may pad it,
// as rhash writes several), or "TAG(name)= digest" as OpenSSL writes it, is a tagged line: the
// name is everything between the first "(" and the last ") = " (")= "), trimmed and exactly as
// written, with GNU escapes when the line starts with "\". A line that starts with "\" is a GNU
// escaped line when its name's escapes are valid.
// The digest is everything before the first blank ("XXH3_" before it is a tag, as xxhsum writes
// XXH3 digests). In the one-blank form (`listForm`, or a line that shows it while the form is
// undecided) the name is everything after that blank; otherwise one mode character ("*"
// binary, a blank text) follows it, and the name is everything after it, a "*" after a blank
// mode included in the exact name only. A name of blanks, "*" or control characters only is
// read exactly as written: trimming it would name no file, or another one.
TListLine ParseListLine(QStringView line, TNameForm listForm = nfUndecided);

// True when `start`, the beginning of a line, already reads as a GNU tool's text-mode line: a
// hex digest (after the "\" of an escaped line) and two blanks. b3sum writes a CR inside a
// name as it is, so a lone CR past this point belongs to the name.
bool StartsGnuTextLine(QStringView start);

// A checksum line as sha256sum and its siblings write it, whole: a hex digest of at least 8
// digits (CRC-32's, the shortest the tools write), two blanks and a name.
bool IsWholeGnuTextLine(QStringView line);

}  // namespace velk
