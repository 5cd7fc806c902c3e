#pragma once
// One line of a checksum list: a digest, a blank and a file name (an asterisk before the
// name and more blanks allowed), or a line the reader skips, and why.

#include <QStringView>

namespace velk {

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
  QStringView Digest;  // set for lvRow; views into the line
  QStringView Name;
};

// The name is everything after the first "*" of the line if it holds one, otherwise after
// the first blank; the digest is everything before the first blank; both are trimmed.
TListLine ParseListLine(QStringView line);

}  // namespace velk
