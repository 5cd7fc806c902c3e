#include "lists/list_parts.h"

#include <algorithm>

#include "engine/libs/xxhash_glue.h"
#include "platform/error_text.h"

namespace velk {
namespace {

// The text unit at `unit` (counted in units from the start of `bytes`).
char16_t UnitAt(QByteArrayView bytes, TListTextCoding coding, qsizetype unit) {
  if (coding == tcUtf8) return char16_t(uchar(bytes[unit]));
  const uchar first = uchar(bytes[2 * unit]), second = uchar(bytes[2 * unit + 1]);
  return coding == tcUtf16Be ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
}

// The bytes up to and with the last unit `end` of `bytes`; 0 when there is none.
qsizetype PastLast(QByteArrayView bytes, TListTextCoding coding, char16_t end) {
  if (coding == tcUtf8) return bytes.lastIndexOf(char(end)) + 1;
  for (qsizetype unit = bytes.size() / 2 - 1; unit >= 0; --unit)
    if (UnitAt(bytes, coding, unit) == end) return 2 * (unit + 1);
  return 0;
}

}  // namespace

static_assert(std::tuple_size_v<TListDigest> == TXxh3_128Context::OutputBytes);

TListDigester::TListDigester() : Context(std::make_unique<TXxh3_128Context>()) { Context->Init(); }

TListDigester::~TListDigester() = default;

void TListDigester::Add(QByteArrayView bytes) {
  Context->Update(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

TListDigest TListDigester::Digest() const {
  TListDigest digest;
  Context->Final(digest.data());
  return digest;
}

TListDigest ListDigestOf(QByteArrayView bytes) {
  TListDigester digester;
  digester.Add(bytes);
  return digester.Digest();
}

QString ListChangedText() { return QStringLiteral("the list changed while it was being checked"); }

TListPartReader::TListPartReader(const QString& path, const QString& listFolder, const TDigestAlphabet& alphabet,
                                 qsizetype partBytes, bool signedList, const QString& fallbackFolder)
    : PartBytes(std::max<qsizetype>(partBytes, 4)),
      Lines(listFolder, alphabet, signedList, fallbackFolder),
      Digest(std::make_unique<TXxh3_128Context>()) {
  Digest->Init();
  if (!Open(path)) AtEnd = true;
}

// Whether the text holds an LF decides what a lone CR is (SplitListLines): the file is looked
// through for one first. Where the look went past the bytes it holds, the file is read again
// from its start: the same open file, so the look and the rows read one version of it.
bool TListPartReader::Open(const QString& path) {
  if (const int error = File.Open(path)) {
    Failure = ErrorText(error);
    return false;
  }
  if (File.SizeWhenOpened() > kMaxListBytes) {
    Failure = ListTooLargeText();
    return false;
  }
  if (!ReadFromStart()) return false;
  bool dropped = false;
  while (!(EndsInLf = PastLast(Bytes, Coding.Coding, u'\n') > 0) && !AtEnd) {
    // A UTF-16 unit split between two reads is looked at with the next.
    Bytes.remove(0, Bytes.size() - Bytes.size() % (Coding.Coding == tcUtf8 ? 1 : 2));
    dropped = true;
    if (!ReadMore()) return false;
  }
  if (!dropped) return true;
  if (const int error = File.Rewind()) {
    Failure = ErrorText(error);
    return false;
  }
  return ReadFromStart();
}

bool TListPartReader::ReadFromStart() {
  AtEnd = false;
  ReadBytes = 0;
  Digest->Init();
  Bytes.clear();
  if (!ReadMore()) return false;
  Coding = ListCodingOf(Bytes);
  Bytes.remove(0, Coding.MarkBytes);
  return true;
}

bool TListPartReader::ReadMore() {
  const qsizetype had = Bytes.size();
  Bytes.resize(had + PartBytes);
  const int64_t n = File.Read(reinterpret_cast<uint8_t*>(Bytes.data() + had), size_t(PartBytes));
  Bytes.resize(had + std::max<int64_t>(n, 0));
  if (n < 0) {
    Failure = ErrorText(int(-n));
    return false;
  }
  ReadBytes += n;
  Digest->Update(reinterpret_cast<const uint8_t*>(Bytes.constData() + had), size_t(n));
  if (ReadBytes > kMaxListBytes) {
    Failure = ListTooLargeText();
    return false;
  }
  AtEnd = n < PartBytes;
  return true;
}

TListPartReader::~TListPartReader() = default;

bool TListPartReader::ReadRest() {
  // Only the digest needs the rest, and the signed text whether a message begins there or a
  // second one follows: a part of UTF-8 without an armour line's dashes cannot tell it anything
  // once only an armour line can.
  static constexpr QByteArrayView kDashes("-----");
  for (qsizetype part; (part = NextPart()) > 0; Bytes.remove(0, part)) {
    const QByteArrayView bytes = QByteArrayView(Bytes).first(part);
    if (Coding.Coding == tcUtf8 && Lines.OnlyArmourMatters() && !bytes.contains(kDashes)) continue;
    const QString text = DecodeListPart(bytes, Coding.Coding);
    for (QStringView line : SplitListLines(text, EndsInLf)) Lines.Skim(line);
  }
  Bytes.clear();
  if (Failure.isEmpty() && File.ChangedSinceOpen()) Failure = ListChangedText();
  if (Failure.isEmpty() && Lines.TwoMessages()) Failure = TwoSignedMessagesText();
  return Failure.isEmpty();
}

TListDigest TListPartReader::BytesDigest() const {
  TListDigest digest;
  Digest->Final(digest.data());
  return digest;
}

qsizetype TListPartReader::NextPart() {
  qsizetype part = 0;
  while (Failure.isEmpty()) {
    if (AtEnd) {
      part = Bytes.size();
      break;
    }
    part = Bytes.size() >= PartBytes ? PastLast(Bytes, Coding.Coding, EndsInLf ? u'\n' : u'\r') : 0;
    if (part > 0 || !ReadMore()) break;
  }
  return Failure.isEmpty() ? part : 0;
}

bool TListPartReader::Next(TListLines& lines) {
  lines = TListLines();
  const qsizetype part = NextPart();
  if (part == 0) return false;
  const QString text = DecodeListPart(QByteArrayView(Bytes).first(part), Coding.Coding);
  Bytes.remove(0, part);
  // The parts read belong to one version of the list only if it stood still meanwhile.
  if (AtEnd && Bytes.isEmpty() && File.ChangedSinceOpen()) Failure = ListChangedText();
  for (QStringView line : SplitListLines(text, EndsInLf)) Lines.Read(line, lines);
  if (Failure.isEmpty() && Lines.TwoMessages()) {
    Failure = TwoSignedMessagesText();
    lines = TListLines();
    return false;
  }
  return true;
}

}  // namespace velk
