#pragma once
// A checksum list file read a part at a time, for a list too long to hold in memory: each part
// gives the rows and other lines of whole lines, as reading the whole list gives them.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "lists/checksum_list_reader.h"
#include "platform/readable_file.h"

namespace velk {

// The text of a list that is not the one it was when its reading began.
QString ListChangedText();

class TListPartReader {
 public:
  // About this many bytes are read for a part (4 at least); a longer line makes its part longer.
  static constexpr qsizetype kPartBytes = qsizetype(1) << 20;

  // The list at `path` (a regular file), its relative names read from `listFolder`; `signedList`
  // when it is known to be clear-signed (TListLineReader).
  TListPartReader(const QString& path, const QString& listFolder, const TDigestAlphabet& alphabet,
                  qsizetype partBytes = kPartBytes, bool signedList = false);
  // The next part's rows and other lines, `lines` emptied first: false at the end, or after a
  // failure with its text in Error (ListChangedText when the file changed as it was read).
  bool Next(TListLines& lines);
  const QString& Error() const { return Failure; }
  // Lines before a signed message were read as the list's text: read it again as signed.
  bool ReadAgainAsSigned() const { return Lines.ReadAgainAsSigned(); }

 private:
  bool Open(const QString& path);
  bool ReadMore();

  const qsizetype PartBytes;
  TListLineReader Lines;
  TReadableFile File;
  TListCoding Coding{lcUtf8, 0};
  bool EndsInLf = false;
  bool AtEnd = false;
  QByteArray Bytes;  // read and not yet given, from a line's start
  qsizetype ReadBytes = 0;
  QString Failure;
};

}  // namespace velk
