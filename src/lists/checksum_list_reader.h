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
#include "core/plural.h"
#include "lists/list_decision.h"
#include "lists/list_line.h"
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
enum TListTextCoding { tcUtf8, tcUtf16Le, tcUtf16Be };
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

// Which part of a list a line is.
enum TTextPart : int {
  tpText,     // the list's text: the signed text of a clear-signed list, every line of another
  tpArmour,   // the armour of a clear-signed list: "-----BEGIN PGP SIGNED MESSAGE-----", the armour
              // headers ("Hash: SHA256") and the blank line after them, the signature block
  tpOutside,  // a line of a clear-signed list outside its first signed message: before it or after it
};

// A clear-signed list read a line at a time. Only its signed message gives rows: lines added
// before "-----BEGIN PGP SIGNED MESSAGE-----" or after "-----END PGP SIGNATURE-----" are signed
// by nobody. A second message after the first is told (SecondMessage): such a file is no list.
// The first two lines of a list that signify signed embedded are its armour too. The "- " a
// signer puts before a line that starts with "-" is taken off. The signature is not checked. A
// list of which it is not known whether it is signed takes lines before a message as text, and
// says so (TextBeforeMessage): it must then be read again as signed.
class TSignedText {
 public:
  explicit TSignedText(bool signedList = false) : SignedList(signedList) {}
  // The part `line` belongs to; for tpText, `text` is its signed text.
  TTextPart Next(QStringView line, QStringView& text);
  bool TextBeforeMessage() const { return TextBefore; }
  bool SecondMessage() const { return Second; }
  // Whether a signed message began, or the text started as signify's embedded signature does:
  // the text carries its own signature (a bad one, when no signify signature line followed).
  bool MessageSeen() const { return Part != apBefore || SignifyComment; }
  // Whether only an armour line can still change what the lines read tell: lines without
  // "-----" may then be passed over.
  bool OnlyArmourMatters() const {
    return Part != apHeaders && Part != apSignifyHead && (Part != apBefore || SignedList || TextSeen);
  }

 private:
  // A file signify signed with the list embedded (signify -S -e) starts with its untrusted
  // comment and its signature line, which are its head (apSignifyHead); every line after them is
  // the signed text (apSignifyText), PGP armour or not.
  enum TArmourPart { apBefore, apHeaders, apSignedText, apSignature, apAfter, apSignifyHead, apSignifyText };
  TArmourPart Part = apBefore;
  bool SignifyComment = false;  // the first line was an untrusted comment
  bool FirstLine = true;
  bool SignedList;
  bool TextSeen = false;    // a line that is not blank was taken as text
  bool TextBefore = false;  // and then a message began
  bool Second = false;      // a message began after the first one's signature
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
// opened from the list's folder, which goes with the rows): the exact, untrimmed name when it
// names a file, relative to `listFolder`; else the name trimmed, as lists written on Windows
// need it; and a trimmed name that names no file and holds "\" is taken with "/" in its
// place, so those lists find files in folders. A clear-signed list is read as its signed text.
// With a `fallbackFolder` (velk-cli's current folder, where sha256sum -c reads names), a name
// that names nothing in `listFolder` in any of those forms is read in the same forms there.
// A tagged line's row keeps its tag in its target (ForeignTarget) until DecidedByTags says
// which tags the list is read with.
TFileList RowsFromList(QByteArrayView bytes, const QString& listFolder);

// The rows of a list, and the numbers (from 1) of its lines that are no checksum lines: a
// line without a name, or whose first token is outside `alphabet` and does not look like a
// damaged digest. Empty and comment lines are neither. A digest of the wrong length is still a
// row, so that its file FAILs; one that looks like a digest of the list's encoding (its length,
// or eight characters or more, most of them in the alphabet) but holds a character outside it is
// a row too, which the check turns into an error (InvalidTargetText): dropping it would leave
// its file out of the check. Such rows count only beside a checksum line: a file with none (a
// note whose first words have a digest's length, or are a hex word such as "a") is no checksum
// list, however many rows it gives.
struct TListLines {
  TFileList Rows;
  // The rows whose digest is all in the list's alphabet and has the length of an algorithm's
  // digests in it or eight characters or more, the tagged rows, and any row of a content measure.
  int64_t ChecksumLines = 0;
  std::vector<int64_t> OtherLines;
  int64_t OutsideLines = 0;  // the lines of a clear-signed list outside its signed text, not empty
  // A clear-signed file with more than one signed message: which of them the signature a check
  // would look at belongs to cannot be told, so it is refused (TwoSignedMessagesText).
  bool TwoMessages = false;
  // A signed message began: the list is clear-signed, and its signature is in it.
  bool SignedMessage = false;
};
TListLines ReadListLines(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet,
                         const QString& fallbackFolder = {});

// The lines of one list read in order, a line at a time, into rows and other lines: what one
// line tells of the next (the signed text, the form of the names, the line's number) is kept.
class TListLineReader {
 public:
  TListLineReader(const QString& listFolder, const TDigestAlphabet& alphabet, bool signedList = false,
                  const QString& fallbackFolder = {});
  void Read(QStringView line, TListLines& read);
  // Only the signed text's part of the line is followed: the line gives nothing.
  void Skim(QStringView line);
  // Lines before a signed message were read as the list's text: read the list again as signed.
  bool ReadAgainAsSigned() const { return SignedText.TextBeforeMessage(); }
  bool TwoMessages() const { return SignedText.SecondMessage(); }
  bool SignedMessage() const { return SignedText.MessageSeen(); }
  bool OnlyArmourMatters() const { return SignedText.OnlyArmourMatters(); }

 private:
  QString ListFolder;
  QString FallbackFolder;
  TDigestAlphabet Alphabet;
  std::vector<qsizetype> DigestLengths;  // of every algorithm in the alphabet's encodings
  TSignedText SignedText;
  TNameForm Form = nfUndecided;
  int64_t Number = 0;
};

// What a clear-signed file with more than one signed message is told with.
QString TwoSignedMessagesText();

// ReadListLines, false with ListTooLargeText in `error` when memory runs out on the way, and
// with TwoSignedMessagesText for a file of two signed messages.
bool ReadListRows(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet,
                  TListLines& lines, QString& error, const QString& fallbackFolder = {});

// The English forms of OtherLinesText, "%1" standing for the count.
TPluralText OtherLinesForms();

// "1 line is not a checksum line", "2 lines are not checksum lines", or `forms` in another
// language.
QString OtherLinesText(int64_t count, const TPluralText& forms = OtherLinesForms(), TPluralRule rule = prOneOther);

// The English forms of OutsideLinesText, "%1" standing for the count.
TPluralText OutsideLinesForms();

// "1 line outside the signed text is ignored", "3 lines outside the signed text are ignored", or
// `forms` in another language.
QString OutsideLinesText(int64_t count, const TPluralText& forms = OutsideLinesForms(), TPluralRule rule = prOneOther);

// What a file of which no line is a checksum line is called.
QString NotAChecksumListText();

}  // namespace velk
