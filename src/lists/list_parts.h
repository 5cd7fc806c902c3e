#pragma once
// A checksum list file read a part at a time, for a list too long to hold in memory: each part
// gives the rows and other lines of whole lines, as reading the whole list gives them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "lists/checksum_list_reader.h"
#include "platform/readable_file.h"

namespace velk {

// The text of a list that is not the one it was when its reading began.
QString ListChangedText();

// The xxHash3-128 of every byte of a list file read: two passes over a list read the same list
// only if their digests are equal, whatever its size and times say (a writer can keep both).
using TListDigest = std::array<uint8_t, 16>;

// The same digest of a list's bytes held whole.
TListDigest ListDigestOf(QByteArrayView bytes);

class TXxh3_128Context;

// ListDigestOf a list's bytes given a piece at a time, as they are read.
class TListDigester {
 public:
  TListDigester();
  ~TListDigester();
  void Add(QByteArrayView bytes);
  TListDigest Digest() const;

 private:
  std::unique_ptr<TXxh3_128Context> Context;  // its state is large and aligned
};

class TListPartReader {
 public:
  // About this many bytes are read for a part (4 at least); a longer line makes its part longer.
  static constexpr qsizetype kPartBytes = qsizetype(1) << 20;

  // The list at `path` (a regular file), its relative names read from `listFolder` (and
  // `fallbackFolder`); `signedList` when it is known to be clear-signed (TListLineReader).
  TListPartReader(const QString& path, const QString& listFolder, const TDigestAlphabet& alphabet,
                  qsizetype partBytes = kPartBytes, bool signedList = false, const QString& fallbackFolder = {});
  ~TListPartReader();
  // The next part's rows and other lines, `lines` emptied first: false at the end, or after a
  // failure with its text in Error (ListChangedText when the file changed as it was read,
  // TwoSignedMessagesText at a second signed message).
  bool Next(TListLines& lines);
  // Reads the rest of the file for its digest alone, its lines not read: false after a failure.
  bool ReadRest();
  // The digest of the bytes read so far: of the whole file once Next has returned false, or
  // ReadRest true.
  TListDigest BytesDigest() const;
  const QString& Error() const { return Failure; }
  // Lines before a signed message were read as the list's text: read it again as signed.
  bool ReadAgainAsSigned() const { return Lines.ReadAgainAsSigned(); }
  // A signed message began in the lines read or skimmed: the list carries its own signature.
  bool SignedMessage() const { return Lines.SignedMessage(); }

 private:
  bool Open(const QString& path);
  // The first bytes of the open file, its byte order mark taken off.
  bool ReadFromStart();
  // The bytes of the whole lines that begin Bytes, about PartBytes of them, read as needed; 0 at
  // the end or after a failure.
  qsizetype NextPart();
  bool ReadMore();

  const qsizetype PartBytes;
  TListLineReader Lines;
  TReadableFile File;
  TListCoding Coding{tcUtf8, 0};
  bool EndsInLf = false;
  bool AtEnd = false;
  QByteArray Bytes;  // read and not yet given, from a line's start
  qsizetype ReadBytes = 0;
  QString Failure;
  std::unique_ptr<TXxh3_128Context> Digest;  // of the bytes read since the file's start was last read
};

}  // namespace velk
