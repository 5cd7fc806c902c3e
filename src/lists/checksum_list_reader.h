#pragma once
// Reads a checksum list into rows: its bytes decoded, split into lines and, when clear-signed,
// reduced to the signed text; each checksum line (list_line.h) becomes a row with the name as
// its Path and the digest as its Target, in file order; every other line is skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

#include "core/file_entry.h"
#include "lang/plural.h"
#include "lists/list_decision.h"
#include "platform/readable_file.h"

namespace velk {

// Lists larger than this are refused before they are read: a list of 2 GiB already names some
// twenty million files, and its rows take several times its size in memory.
constexpr qsizetype kMaxListBytes = qsizetype(1) << 31;

// The text of a list that does not fit: larger than kMaxListBytes, or more than memory holds.
QString ListTooLargeText();

// The rest of an open list (a file, standard input, a pipe), after the bytes `bytes` holds
// already from it. False, with the system's message (or ListTooLargeText) in `error` and
// `bytes` emptied, when it cannot be read. A pipe is read no further than one byte past
// `maxBytes`, and the memory taken stays within that too.
bool ReadListFrom(TReadableFile& file, QByteArray& bytes, QString& error, qsizetype maxBytes = kMaxListBytes);

// A checksum list as text: its encoding, and its lines.

// UTF-8 after the mark EF BB BF, UTF-16 little-endian after FF FE, big-endian after FE FF, and
// UTF-8 (the system code page) without a mark. Nothing is lost: a byte that is not valid
// UTF-8 becomes the same escape file names use, so a name that is no valid UTF-8 still finds
// its file, and a lone last byte of a UTF-16 text is dropped, every whole unit kept.
QString DecodeListText(QByteArrayView bytes);

// The same for a list read a part at a time: the coding its first bytes name, and the bytes of
// whole lines decoded without the mark.
enum TListTextCoding { lcUtf8, lcUtf16Le, lcUtf16Be };
struct TListCoding {
  TListTextCoding Coding;
  qsizetype MarkBytes;  // the byte order mark's
};
TListCoding ListCodingOf(QByteArrayView head);
QString DecodeListPart(QByteArrayView bytes, TListTextCoding coding);

// The lines of `text`, ended by CR LF, a lone LF or a lone CR. A last line without an end
// counts; an empty tail after the last end is no line. In a text that holds an LF, a lone CR
// in a line that already reads as "digest  name" (StartsGnuTextLine) is part of the name, as
// b3sum writes it, unless the text before it and the text after it up to the next line end
// are both whole "digest  name" lines (a list ended by CRs joined to one ended by LFs). The
// views point into `text`.
QList<QStringView> SplitListLines(QStringView text);
// The same for a part of a text, `endsInLf` telling whether the whole text holds an LF.
QList<QStringView> SplitListLines(QStringView text, bool endsInLf);

// The signed text of a PGP clear-signed list: what its lines say without the armour.

// `lines` with each clear-signed block reduced to its signed text: the "-----BEGIN PGP SIGNED
// MESSAGE-----" line, the armour headers ("Hash: SHA256") and the blank line after them, and
// the whole signature block up to "-----END PGP SIGNATURE-----" become empty lines (so every
// line keeps its number), and the "- " a signer puts before a line that starts with "-" is
// taken off. The signature is not checked. Lines outside a block are kept as they are; a text
// without a block is returned unchanged.
QList<QStringView> SignedTextLines(const QList<QStringView>& lines);

// The same a line at a time: each line's signed text, empty for the armour.
class TSignedText {
 public:
  QStringView Next(QStringView line);

 private:
  enum TArmourPart { apOutside, apHeaders, apSignedText, apSignature };
  TArmourPart Part = apOutside;
};

// Which first tokens of a list's lines could be digests: a line whose token could not be one
// names no file to verify, and is counted instead of becoming a row.

struct TDigestAlphabet {
  TEncoding Encoding = enHex;  // the characters of this encoding (either letter case)
  bool HexToo = false;         // and those of Hex
  bool AnyToken = true;        // every token (a content measure's text, or no rule at all)
};

// The alphabet of the list's encoding; any token for a content measure. A list read with the
// selection in force or by its tags may still turn out Hex (its digests' length or its tags
// choose a Hex algorithm), so Hex tokens are digests there too.
TDigestAlphabet DigestAlphabetFor(const TListDecision& decision);

bool FitsDigestAlphabet(QStringView token, const TDigestAlphabet& alphabet);

// The rows of a list whose folder is `listFolder`. Names stay as written (relative ones are
// opened from the list's folder, made the current folder): the exact, untrimmed name when it
// names a file, relative to `listFolder`; else the name trimmed, as lists written on Windows
// need it; and a trimmed name that names no file and holds "\" is taken with "/" in its
// place, so those lists find files in folders. A clear-signed list is read as its signed text.
// A tagged line's row keeps its tag in its target (ForeignTarget) until DecidedByTags says
// which tags the list is read with.
TFileList RowsFromList(QByteArrayView bytes, const QString& listFolder);

// The rows of a list, and the numbers (from 1) of its lines that are no checksum lines: a
// line without a name, or whose first token is outside `alphabet`. Empty and comment lines
// are neither. A digest of the wrong length is still a row, so that its file FAILs.
struct TListLines {
  TFileList Rows;
  std::vector<int64_t> OtherLines;
};
TListLines ReadListLines(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet);
// One line of them, the `number`th, appended to `read` as a row or an other line.
void ReadListLine(QStringView line, int64_t number, const QString& listFolder, const TDigestAlphabet& alphabet,
                  TListLines& read);

// ReadListLines, false with ListTooLargeText in `error` when memory runs out on the way.
bool ReadListRows(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet,
                  TListLines& lines, QString& error);

// The English forms of OtherLinesText, "%1" standing for the count.
TPluralText OtherLinesForms();

// "1 line is not a checksum line", "2 lines are not checksum lines", or `forms` in another
// language.
QString OtherLinesText(int64_t count, const TPluralText& forms = OtherLinesForms(), TPluralRule rule = prOneOther);

// What a file of which no line is a checksum line is called.
QString NotAChecksumListText();

}  // namespace velk
