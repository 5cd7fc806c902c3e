#include "lists/checksum_list_reader.h"

#include <QStringDecoder>

#include <algorithm>
#include <new>
#include <utility>

#include "core/algorithm_catalogue.h"
#include "core/encode_digest.h"
#include "core/foreign_target.h"
#include "core/text_compare.h"
#include "lists/ed25519_signature.h"
#include "lists/gnu_escape.h"
#include "lists/list_line.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "platform/read_to_end.h"

namespace velk {
namespace {

// Qt's decoder is several times faster than the file-name decoding and gives the same text
// wherever the bytes are valid UTF-8; only where they are not are the escapes needed.
QString DecodeUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder(bytes);
  return decoder.hasError() ? PathFromNative(bytes) : text;
}

QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
  const qsizetype units = bytes.size() / 2;
  QString text(units, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (qsizetype i = 0; i < units; ++i) {
    const unsigned char first = in[2 * i], second = in[2 * i + 1];
    out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
  }
  return text;
}

}  // namespace

TListCoding ListCodingOf(QByteArrayView head) {
  if (head.startsWith("\xEF\xBB\xBF")) return {tcUtf8, 3};
  if (head.startsWith("\xFF\xFE")) return {tcUtf16Le, 2};
  if (head.startsWith("\xFE\xFF")) return {tcUtf16Be, 2};
  return {tcUtf8, 0};
}

QString DecodeListPart(QByteArrayView bytes, TListTextCoding coding) {
  if (coding == tcUtf8) return DecodeUtf8(bytes);
  return DecodeUtf16(bytes, coding == tcUtf16Be);
}

QString DecodeListText(QByteArrayView bytes) {
  const TListCoding coding = ListCodingOf(bytes);
  return DecodeListPart(bytes.sliced(coding.MarkBytes), coding.Coding);
}

namespace {

// Whether the lone CR at `cr`, inside a GNU line that began at `start`, ends that line: a list
// whose lines end in lone CRs may come before one whose lines end in LF (two lists joined). It
// does when the text before it and the text after it, up to the next line end, are each a whole
// checksum line; a CR that b3sum kept in a name is followed by the rest of the name instead.
bool EndsCrLine(QStringView text, qsizetype start, qsizetype cr) {
  qsizetype next = cr + 1;
  while (next < text.size() && text[next] != u'\r' && text[next] != u'\n') ++next;
  return IsWholeGnuTextLine(text.sliced(start, cr - start)) && IsWholeGnuTextLine(text.sliced(cr + 1, next - cr - 1));
}

}  // namespace

QList<QStringView> SplitListLines(QStringView text) { return SplitListLines(text, text.contains(u'\n')); }

QList<QStringView> SplitListLines(QStringView text, bool endsInLf) {
  QList<QStringView> lines;
  const QChar* p = text.data();
  const qsizetype n = text.size();
  qsizetype start = 0;
  // A text without LF is one whose lines end in lone CRs; in any other, a lone CR inside a
  // line that reads as a GNU tool's line is part of a name, as b3sum writes it, unless it
  // ends a whole checksum line before another (EndsCrLine).
  qsizetype gnuLine = -1;  // the start of the line known to read as a GNU line: one look a line
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c != u'\n' && c != u'\r') continue;
    const bool loneCr = c == u'\r' && (i + 1 == n || p[i + 1] != u'\n');
    if (loneCr && endsInLf && (gnuLine == start || StartsGnuTextLine(text.sliced(start, i - start)))) {
      gnuLine = start;
      if (!EndsCrLine(text, start, i)) continue;
    }
    lines.append(text.sliced(start, i - start));
    if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.sliced(start));
  return lines;
}

namespace {

// Armour lines may end in blanks a mail program added.
bool IsArmourLine(QStringView line, QLatin1StringView armour) {
  while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\t')) line.chop(1);
  return line == armour;
}

}  // namespace

TTextPart TSignedText::Next(QStringView line, QStringView& text) {
  static constexpr QLatin1StringView kBegin("-----BEGIN PGP SIGNED MESSAGE-----");
  static constexpr QLatin1StringView kSignature("-----BEGIN PGP SIGNATURE-----");
  static constexpr QLatin1StringView kEnd("-----END PGP SIGNATURE-----");
  text = QStringView();
  const bool first = std::exchange(FirstLine, false);
  switch (Part) {
    case apSignifyHead:
      if (IsSignifySignatureLine(line.toLatin1())) {
        Part = apSignifyText;
        return tpArmour;
      }
      // An untrusted comment and no signature: the list's text begins here.
      Part = apBefore;
      return Next(line, text);
    case apSignifyText: text = line; return tpText;
    case apBefore:
      if (first && StartsEd25519Signature(line.toLatin1())) {
        SignifyComment = true;
        Part = apSignifyHead;
        return tpArmour;
      }
      if (IsArmourLine(line, kBegin)) {
        Part = apHeaders;
        TextBefore = TextSeen;
        return tpArmour;
      }
      if (SignedList) return tpOutside;
      TextSeen |= !TrimControls(line).isEmpty();
      text = line;
      return tpText;
    case apHeaders:
      if (line.trimmed().isEmpty()) Part = apSignedText;
      return tpArmour;
    case apSignedText:
      if (IsArmourLine(line, kSignature)) {
        Part = apSignature;
        return tpArmour;
      }
      text = line.startsWith(u"- ") ? line.sliced(2) : line;
      return tpText;
    case apSignature:
      if (IsArmourLine(line, kEnd)) Part = apAfter;
      return tpArmour;
    case apAfter: Second |= IsArmourLine(line, kBegin); break;
  }
  return tpOutside;
}

TDigestAlphabet DigestAlphabetFor(const TListDecision& decision) {
  const TDigestChoice& selection = decision.Selection;
  if (!IsValidAlgorithm(selection.Algorithm) || selection.Measure()) return {};
  return {selection.Encoding, decision.Source == lsInForce || decision.Source == lsTags, false};
}

bool FitsDigestAlphabet(QStringView token, const TDigestAlphabet& alphabet) {
  if (alphabet.AnyToken) return true;
  for (QChar c : token)
    if (!IsDigestChar(c.unicode(), alphabet.Encoding) && !(alphabet.HexToo && IsDigestChar(c.unicode(), enHex)))
      return false;
  return true;
}

namespace {

bool Exists(const QString& name, const QString& listFolder) {
  TFileAttributes attributes;
  return ReadPathAttributes(AbsolutePath(name, listFolder), attributes);
}

QString NameText(QStringView name, bool escaped) { return escaped ? *GnuUnescaped(name) : name.toString(); }

// The name exactly as written wins: trimming could name another file (" lead" and "lead"
// side by side), and checking that one would verify a file the list never named.
QString ResolvedNameIn(const TListLine& line, const QString& listFolder) {
  if (line.ExactName.size() != line.Name.size()) {
    QString exact = NameText(line.ExactName, line.Escaped);
    if (Exists(exact, listFolder)) return exact;
  }
  QString name = NameText(line.Name, line.Escaped);
  // An escaped line comes from a Linux tool, where "\" is part of a name.
  if (!line.Escaped && name.contains(u'\\') && !Exists(name, listFolder)) name.replace(u'\\', u'/');
  return name;
}

// Whether the folder a name is read in can choose among its forms (as written or trimmed, "\"
// or "/"): for most names it cannot, and then no folder need be asked.
bool FormDependsOnFolder(const TListLine& line) {
  return line.ExactName.size() != line.Name.size() || (!line.Escaped && line.Name.contains(u'\\'));
}

// The name as the list's folder holds it; where it holds none of its forms, as the fallback
// folder does, so a name is read there as it would be if the list lay there.
QString ResolvedName(const TListLine& line, const QString& listFolder, const QString& fallbackFolder) {
  QString name = ResolvedNameIn(line, listFolder);
  if (fallbackFolder.isEmpty() || !FormDependsOnFolder(line) || Exists(name, listFolder)) return name;
  QString fallback = ResolvedNameIn(line, fallbackFolder);
  return Exists(fallback, fallbackFolder) ? fallback : name;
}

}  // namespace

QString ListTooLargeText() { return QStringLiteral("The list is too large to read."); }

QString TwoSignedMessagesText() { return QStringLiteral("The list holds more than one signed message."); }

bool ReadListFrom(TReadableFile& file, QByteArray& bytes, QString& error, qsizetype maxBytes) {
  try {
    const TReadToEnd read = ReadToEnd(file, bytes, maxBytes);
    if (read.Whole()) return true;
    error = read.TooLarge ? ListTooLargeText() : ErrorText(read.Error);
  } catch (const std::bad_alloc&) {
    error = ListTooLargeText();
  }
  bytes = QByteArray();
  return false;
}

namespace {

// A tagged line's digest is judged by its tag's algorithm, whatever the list's encoding.
bool IsChecksumLine(const TListLine& parsed, const TDigestAlphabet& alphabet) {
  if (parsed.Verdict != lvRow) return false;
  return parsed.Tag.isEmpty() ? FitsDigestAlphabet(parsed.Digest, alphabet) : IsTaggedDigest(parsed.Tag, parsed.Digest);
}

// A line of blanks only is as empty as an empty one.
bool IsOtherLine(const TListLine& parsed, QStringView line) {
  return parsed.Verdict != lvEmpty && parsed.Verdict != lvComment && !TrimControls(line).isEmpty();
}

// The lengths of every algorithm's digests in the encodings of `alphabet`.
std::vector<qsizetype> DigestLengthsIn(const TDigestAlphabet& alphabet) {
  std::vector<qsizetype> lengths;
  if (alphabet.AnyToken) return lengths;
  for (int algorithm = 0; algorithm < kFirstMeasure; ++algorithm) {
    const size_t bytes = size_t(AlgorithmInfo(algorithm).Bytes);
    lengths.push_back(EncodedDigestLength(bytes, alphabet.Encoding));
    if (alphabet.HexToo) lengths.push_back(EncodedDigestLength(bytes, enHex));
  }
  return lengths;
}

// A token of a digest's length, or a long one with few characters outside the digests'
// alphabet, is a digest damaged on the way (a "0" read as "O"), not a shell prompt, a folder
// listing's date ("12/01/2024") or a word.
bool LooksLikeDamagedDigest(QStringView token, const TDigestAlphabet& alphabet,
                            const std::vector<qsizetype>& lengths) {
  if (std::find(lengths.begin(), lengths.end(), token.size()) != lengths.end()) return true;
  if (token.size() < 8) return false;
  qsizetype outside = 0;
  for (QChar c : token) outside += !FitsDigestAlphabet(QStringView(&c, 1), alphabet);
  return 8 * outside <= token.size();
}

}  // namespace

TListLineReader::TListLineReader(const QString& listFolder, const TDigestAlphabet& alphabet, bool signedList,
                                 const QString& fallbackFolder)
    : ListFolder(listFolder),
      FallbackFolder(fallbackFolder),
      Alphabet(alphabet),
      DigestLengths(DigestLengthsIn(alphabet)),
      SignedText(signedList) {}

void TListLineReader::Read(QStringView line, TListLines& read) {
  const int64_t number = ++Number;
  QStringView text;
  switch (SignedText.Next(line, text)) {
    case tpArmour: return;
    case tpOutside:
      if (!TrimControls(line).isEmpty()) ++read.OutsideLines;
      return;
    case tpText: break;
  }
  const TListLine parsed = ParseListLine(text, Form);
  const bool fits = IsChecksumLine(parsed, Alphabet);
  if (!fits && !(parsed.Verdict == lvRow && LooksLikeDamagedDigest(parsed.Digest, Alphabet, DigestLengths))) {
    if (IsOtherLine(parsed, text)) read.OtherLines.push_back(number);
    return;
  }
  // The first checksum line decides how the names of the untagged ones are read.
  if (fits && Form == nfUndecided && parsed.Tag.isEmpty()) Form = parsed.Form;
  if (fits && (Alphabet.AnyToken || !parsed.Tag.isEmpty() || parsed.Digest.size() >= 8 ||
               std::find(DigestLengths.begin(), DigestLengths.end(), parsed.Digest.size()) != DigestLengths.end()))
    ++read.ChecksumLines;
  // A target is kept as bytes wherever they are written back as the same text.
  read.Rows.emplace_back(ResolvedName(parsed, ListFolder, FallbackFolder), parsed.Tag.isEmpty()
                                                               ? TDigestCell::OfText(parsed.Digest)
                                                               : TDigestCell(ForeignTarget(parsed.Tag, parsed.Digest)));
}

void TListLineReader::Skim(QStringView line) {
  ++Number;
  QStringView text;
  SignedText.Next(line, text);
}

namespace {

TListLines ReadLines(const QList<QStringView>& lines, const QString& listFolder, const TDigestAlphabet& alphabet,
                     bool signedList, const QString& fallbackFolder, bool& readAgain) {
  TListLines read;
  // Growing a million rows step by step would move each of them about twice.
  read.Rows.reserve(size_t(lines.size()));
  TListLineReader reader(listFolder, alphabet, signedList, fallbackFolder);
  for (QStringView line : lines) reader.Read(line, read);
  readAgain = reader.ReadAgainAsSigned();
  read.TwoMessages = reader.TwoMessages();
  read.SignedMessage = reader.SignedMessage();
  return read;
}

}  // namespace

TListLines ReadListLines(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet,
                         const QString& fallbackFolder) {
  const QString text = DecodeListText(bytes);
  const QList<QStringView> lines = SplitListLines(text);
  bool readAgain = false;
  TListLines read = ReadLines(lines, listFolder, alphabet, false, fallbackFolder, readAgain);
  if (readAgain) read = ReadLines(lines, listFolder, alphabet, true, fallbackFolder, readAgain);
  return read;
}

TFileList RowsFromList(QByteArrayView bytes, const QString& listFolder) {
  return ReadListLines(bytes, listFolder, {}).Rows;
}

bool ReadListRows(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet,
                  TListLines& lines, QString& error, const QString& fallbackFolder) {
  try {
    lines = ReadListLines(bytes, listFolder, alphabet, fallbackFolder);
    if (!lines.TwoMessages) return true;
    lines = TListLines();
    error = TwoSignedMessagesText();
    return false;
  } catch (const std::bad_alloc&) {
    lines = TListLines();
    error = ListTooLargeText();
    return false;
  }
}

TPluralText OtherLinesForms() {
  return {QStringLiteral("%1 line is not a checksum line"), QStringLiteral("%1 lines are not checksum lines"),
          QStringLiteral("%1 lines are not checksum lines")};
}

QString OtherLinesText(int64_t count, const TPluralText& forms, TPluralRule rule) {
  return CountedText(count, QString::number(count), forms, rule);
}

TPluralText OutsideLinesForms() {
  return {QStringLiteral("%1 line outside the signed text is ignored"),
          QStringLiteral("%1 lines outside the signed text are ignored"),
          QStringLiteral("%1 lines outside the signed text are ignored")};
}

QString OutsideLinesText(int64_t count, const TPluralText& forms, TPluralRule rule) {
  return CountedText(count, QString::number(count), forms, rule);
}

QString NotAChecksumListText() { return QStringLiteral("not a checksum list"); }

}  // namespace velk
