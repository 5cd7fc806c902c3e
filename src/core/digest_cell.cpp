#include "core/digest_cell.h"

#include <algorithm>
#include <cstring>

#include "core/encode_digest.h"
#include "core/text_compare.h"

namespace velk {
namespace {

int BitsPerCharacter(TEncoding encoding) {
  switch (encoding) {
    case enBase32: return 5;
    case enBase64:
    case enBase64url: return 6;
    default: return 4;
  }
}

bool IsAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }

// Rewrites the ASCII letters of `text` from `at` on into lower or upper case.
void SetAsciiCase(QString& text, qsizetype at, bool upper) {
  const char16_t from = upper ? u'a' : u'A', to = upper ? u'z' : u'Z';
  char16_t* units = reinterpret_cast<char16_t*>(text.data());
  for (qsizetype i = at; i < text.size(); ++i)
    if (units[i] >= from && units[i] <= to) units[i] = char16_t(upper ? units[i] - 32 : units[i] + 32);
}

// The value of each ASCII character in each encoding's alphabet, -1 outside it; lower-case
// letters count as their upper case where the encoding has no letter case of its own.
using TAlphabetValues = std::array<std::array<int8_t, 128>, kEncodingCount>;
const TAlphabetValues& AlphabetValues() {
  static const TAlphabetValues values = [] {
    TAlphabetValues v;
    for (int e = 0; e < kEncodingCount; ++e) {
      v[size_t(e)].fill(-1);
      const std::string_view alphabet = DigestAlphabet(TEncoding(e));
      for (size_t i = 0; i < alphabet.size(); ++i) {
        const char c = alphabet[i];
        v[size_t(e)][size_t(c)] = int8_t(i);
        if (CaseApplies(TEncoding(e)) && c >= 'A' && c <= 'Z') v[size_t(e)][size_t(c + 32)] = int8_t(i);
      }
    }
    return v;
  }();
  return values;
}

// Only texts a digest could be written as are decoded; longer ones stay text.
constexpr size_t kMaxDecodedBytes = 128;

// The bytes `text` holds in `encoding` into `out`; 0 for a character outside the alphabet or a
// text too long. Whether they are written back as the same text is the caller's check.
size_t Decode(QStringView text, TEncoding encoding, uint8_t* out) {
  if (encoding == enBase64)
    for (int pad = 0; pad < 2 && text.endsWith(u'='); ++pad) text.chop(1);
  const int width = BitsPerCharacter(encoding);
  if (size_t(text.size()) * size_t(width) / 8 > kMaxDecodedBytes) return 0;
  const std::array<int8_t, 128>& values = AlphabetValues()[size_t(encoding)];
  uint32_t acc = 0;
  int bits = 0;
  size_t n = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 128 || values[u] < 0) return 0;
    acc = (acc << width) | uint32_t(values[u]);
    bits += width;
    if (bits >= 8) {
      bits -= 8;
      out[n++] = uint8_t(acc >> bits);
      acc &= (uint32_t{1} << bits) - 1;
    }
  }
  return n;
}

// Hex, which almost every target is, read in one pass: an even number of digits with letters
// in one case is always written back as the same text, so it needs no second look.
bool ReadHex(QStringView text, uint8_t* out, bool& lowercase) {
  if (text.size() % 2 != 0 || size_t(text.size()) / 2 > kMaxDecodedBytes) return false;
  bool upperSeen = false, lowerSeen = false;
  const std::array<int8_t, 128>& values = AlphabetValues()[enHex];
  const auto nibble = [&](char16_t c) {
    const int value = c < 128 ? values[c] : -1;
    if (value >= 10) (c >= u'a' ? lowerSeen : upperSeen) = true;
    return value;
  };
  const char16_t* units = text.utf16();
  for (qsizetype i = 0; i < text.size(); i += 2) {
    const int high = nibble(units[i]), low = nibble(units[i + 1]);
    if ((high | low) < 0) return false;
    out[i / 2] = uint8_t(high << 4 | low);
  }
  lowercase = lowerSeen;
  return !(upperSeen && lowerSeen);
}

}  // namespace

TDigestCell TDigestCell::OfBytes(const uint8_t* bytes, size_t n, TDigestForm form) {
  if (n == 0) return {};
  const TPackedForm packed{uint8_t(form.Encoding), form.Lowercase && CaseApplies(form.Encoding)};
  if (n <= kInlineBytes) {
    TInline held{{}, uint8_t(n), packed};
    std::memcpy(held.Bytes.data(), bytes, n);
    return TDigestCell(held);
  }
  return TDigestCell(TLong{QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(n)), packed});
}

TDigestCell TDigestCell::OfText(QStringView text) {
  if (text.isEmpty()) return {};
  std::array<uint8_t, kMaxDecodedBytes> bytes;
  if (bool lowercase = false; ReadHex(text, bytes.data(), lowercase))
    return OfBytes(bytes.data(), size_t(text.size()) / 2, {enHex, lowercase});
  thread_local QString written;
  const bool hasLower = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return IsAsciiLower(c.unicode()); });
  for (const TEncoding encoding : {enHex, enBase64, enBase64url, enBase32}) {
    const size_t n = Decode(text, encoding, bytes.data());
    if (n == 0) continue;
    TDigestCell cell = OfBytes(bytes.data(), n, {encoding, hasLower});
    if (cell.View(written) == text) return cell;
  }
  return TDigestCell(text.toString());
}

static_assert(sizeof(TDigestCell) == 40, "a row holds two cells");

void TDigestCell::ConstructFrom(const TDigestCell& other) {
  Kind = other.Kind;
  switch (Kind) {
    case kText: new (Storage) QString(*other.As<QString>()); break;
    case kInline: new (Storage) TInline(*other.As<TInline>()); break;
    case kLong: new (Storage) TLong(*other.As<TLong>()); break;
  }
}

void TDigestCell::ConstructFrom(TDigestCell&& other) noexcept {
  Kind = other.Kind;
  switch (Kind) {
    case kText: new (Storage) QString(std::move(*other.As<QString>())); break;
    case kInline: new (Storage) TInline(*other.As<TInline>()); break;
    case kLong: new (Storage) TLong(std::move(*other.As<TLong>())); break;
  }
}

void TDigestCell::Destroy() noexcept {
  switch (Kind) {
    case kText: As<QString>()->~QString(); break;
    case kInline: break;
    case kLong: As<TLong>()->~TLong(); break;
  }
}

TDigestCell::TBytesView TDigestCell::Bytes() const {
  if (const TInline* held = HeldInline())
    return {held->Bytes.data(), held->Size, {TEncoding(held->Form.Encoding), held->Form.Lowercase}};
  const TLong& held = *HeldLong();
  return {reinterpret_cast<const uint8_t*>(held.Bytes.constData()), size_t(held.Bytes.size()),
          {TEncoding(held.Form.Encoding), held.Form.Lowercase}};
}

bool TDigestCell::IsDigestIn(TEncoding encoding) const {
  if (const QString* held = HeldText()) return IsDigestText(*held, encoding);
  // Bytes written in another encoding: a damaged Hex digest may read as Base64.
  return Bytes().Form.Encoding == encoding || IsDigestText(Text(), encoding);
}

size_t TDigestCell::HexBytes() const {
  if (!HoldsBytes()) return 0;
  const TBytesView bytes = Bytes();
  return bytes.Form.Encoding == enHex ? bytes.Size : 0;
}

void TDigestCell::AppendTo(QString& text, bool anyCase) const {
  if (const QString* held = HeldText()) {
    text += *held;
    return;
  }
  const TBytesView bytes = Bytes();
  const qsizetype at = text.size();
  EncodeDigest(text, bytes.Form.Encoding, bytes.Data, bytes.Size);
  if (bytes.Form.Lowercase && !anyCase) SetAsciiCase(text, at, false);
}

QStringView TDigestCell::View(QString& scratch, bool anyCase) const {
  if (const QString* text = HeldText()) return *text;
  scratch.resize(0);  // keeps the storage for the next cell
  AppendTo(scratch, anyCase);
  return scratch;
}

QString TDigestCell::Text() const {
  if (const QString* text = HeldText()) return *text;
  QString text;
  AppendTo(text);
  return text;
}

void TDigestCell::SetLetterCase(bool upper) {
  if (HoldsBytes()) {
    const TBytesView bytes = Bytes();
    if (CaseApplies(bytes.Form.Encoding)) {
      TPackedForm& form = Kind == kInline ? As<TInline>()->Form : As<TLong>()->Form;
      form.Lowercase = !upper;
      return;
    }
    *this = TDigestCell(Text());
  }
  QString& text = *As<QString>();
  const char16_t from = upper ? u'a' : u'A', to = upper ? u'z' : u'Z';
  // A text already in the wanted case is not written, so it stays shared.
  if (std::any_of(text.cbegin(), text.cend(), [&](QChar c) { return c.unicode() >= from && c.unicode() <= to; }))
    SetAsciiCase(text, 0, upper);
}

bool TDigestCell::SameText(const TDigestCell& a, const TDigestCell& b) {
  if (a.HoldsBytes() && b.HoldsBytes()) {
    const TDigestCell::TBytesView x = a.Bytes(), y = b.Bytes();
    // One form writes different bytes as different texts.
    if (x.Form == y.Form) return x.Size == y.Size && std::memcmp(x.Data, y.Data, x.Size) == 0;
  }
  return a.Text() == b.Text();
}

int CompareDigestCells(const TDigestCell& a, const TDigestCell& b) {
  if (a.HoldsBytes() && b.HoldsBytes()) {
    const TDigestCell::TBytesView x = a.Bytes(), y = b.Bytes();
    // In Hex the digits come before the letters, as in ASCII: the bytes are in the text's order.
    if (x.Form.Encoding == enHex && y.Form.Encoding == enHex) {
      if (x.Size != y.Size) return x.Size < y.Size ? -1 : 1;
      const int r = std::memcmp(x.Data, y.Data, x.Size);
      return (r > 0) - (r < 0);
    }
  }
  thread_local QString scratchA, scratchB;
  const QStringView ta = a.View(scratchA, true), tb = b.View(scratchB, true);
  if (ta.size() != tb.size()) return ta.size() < tb.size() ? -1 : 1;
  return CompareTextAsciiCI(ta, tb);
}

bool SameDigestText(const TDigestCell& a, const TDigestCell& b, bool ignoreCase) {
  if (a.HoldsBytes() && b.HoldsBytes()) {
    const TDigestCell::TBytesView x = a.Bytes(), y = b.Bytes();
    // Base64's letters are bytes: texts equal but for case can hold other bytes.
    if (x.Form.Encoding == y.Form.Encoding &&
        (ignoreCase ? CaseApplies(x.Form.Encoding) : x.Form.Lowercase == y.Form.Lowercase))
      return x.Size == y.Size && std::memcmp(x.Data, y.Data, x.Size) == 0;
  }
  thread_local QString scratchA, scratchB;
  const QStringView ta = a.View(scratchA), tb = b.View(scratchB);
  return ignoreCase ? ta.size() == tb.size() && CompareTextAsciiCI(ta, tb) == 0 : ta == tb;
}

}  // namespace velk
