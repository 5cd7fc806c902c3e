#pragma once
// A row's Digest or Target as the list holds it: a digest as its bytes with the encoding and
// letter case that write it, anything else (a measure, an error message, a target that would
// not be written back the same) as its text. A SHA-256 digest as bytes takes 40 bytes of the
// row against 184 for its text; the text is written whenever the cell is shown, copied or saved.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/algorithm_catalogue.h"

namespace velk {

// How a digest's bytes are written: the encoding, and for Hex and Base32 the letter case.
struct TDigestForm {
  TEncoding Encoding = enHex;
  bool Lowercase = false;
  friend bool operator==(const TDigestForm&, const TDigestForm&) = default;
};

class TDigestCell {
 public:
  TDigestCell() { new (Storage) QString(); }
  // The text kept as it is.
  TDigestCell(QString text) { new (Storage) QString(std::move(text)); }  // NOLINT: every text is a cell
  TDigestCell(const TDigestCell& other) { ConstructFrom(other); }
  TDigestCell(TDigestCell&& other) noexcept { ConstructFrom(std::move(other)); }
  TDigestCell& operator=(const TDigestCell& other) {
    if (this != &other) {
      Destroy();
      ConstructFrom(other);
    }
    return *this;
  }
  TDigestCell& operator=(TDigestCell&& other) noexcept {
    if (this != &other) {
      Destroy();
      ConstructFrom(std::move(other));
    }
    return *this;
  }
  ~TDigestCell() { Destroy(); }

  // The bytes of a digest, written in `form` when the text is asked for.
  static TDigestCell OfBytes(const uint8_t* bytes, size_t n, TDigestForm form);
  // The bytes when writing them back in some encoding and letter case gives exactly `text`;
  // otherwise the text itself.
  static TDigestCell OfText(QStringView text);

  QString Text() const;
  void AppendTo(QString& text, bool anyCase = false) const;
  // The text without a copy where the cell holds one; written into `scratch` where it holds
  // bytes. The view lasts as long as the cell and `scratch` stay unchanged. With `anyCase`
  // the letters of Hex and Base32 may come in either case, for a reader that folds them.
  QStringView View(QString& scratch, bool anyCase = false) const;
  bool IsEmpty() const { return Kind == kText && HeldText()->isEmpty(); }
  bool HoldsBytes() const { return Kind != kText; }
  // Every character of the text is one a digest in `encoding` may hold (IsDigestText); told
  // without writing the text for bytes written in that encoding.
  bool IsDigestIn(TEncoding encoding) const;
  // How many bytes a digest held as bytes and written in Hex has; 0 for any other cell.
  size_t HexBytes() const;

  // The ASCII letters of the text in upper or lower case; a text in Base64 is rewritten as
  // text, since its letter case is part of the digest.
  void SetLetterCase(bool upper);

  // The texts are equal. Duplicate groups compare every neighbour: equal digests in the row
  // itself are told at once (the bytes past a digest's end are zero).
  friend bool operator==(const TDigestCell& a, const TDigestCell& b) {
    const TInline* x = a.HeldInline();
    const TInline* y = b.HeldInline();
    if (x && y && std::memcmp(x, y, sizeof(TInline)) == 0) return true;
    return SameText(a, b);
  }
  // The Digest column's order of two texts: the shorter first, then ASCII letters folded.
  friend int CompareDigestCells(const TDigestCell& a, const TDigestCell& b);
  // The texts are equal, with ASCII letter case ignored when `ignoreCase`.
  friend bool SameDigestText(const TDigestCell& a, const TDigestCell& b, bool ignoreCase);

 private:
  static constexpr size_t kInlineBytes = 32;
  // A form in two bytes.
  struct TPackedForm {
    uint8_t Encoding = 0;
    bool Lowercase = false;
  };
  // Digests up to 256 bits sit in the row itself; longer ones take one allocation.
  struct TInline {
    std::array<uint8_t, kInlineBytes> Bytes{};
    uint8_t Size = 0;
    TPackedForm Form;
  };
  struct TLong {
    QByteArray Bytes;
    TPackedForm Form;
  };
  enum TKind : uint8_t { kText, kInline, kLong };

  // A text, an inline digest or a long one, told by Kind in the byte after them: 40 bytes in
  // all, where a std::variant puts its index past the 40 and takes 48 of the row.
  static constexpr size_t kStorageBytes = 39;
  static_assert(sizeof(QString) <= kStorageBytes && sizeof(TInline) <= kStorageBytes &&
                sizeof(TLong) <= kStorageBytes);
  alignas(8) unsigned char Storage[kStorageBytes];
  TKind Kind = kText;

  explicit TDigestCell(const TInline& held) : Kind(kInline) { new (Storage) TInline(held); }
  explicit TDigestCell(TLong&& held) : Kind(kLong) { new (Storage) TLong(std::move(held)); }
  template <typename T>
  T* As() {
    return std::launder(reinterpret_cast<T*>(Storage));
  }
  template <typename T>
  const T* As() const {
    return std::launder(reinterpret_cast<const T*>(Storage));
  }
  const QString* HeldText() const { return Kind == kText ? As<QString>() : nullptr; }
  const TInline* HeldInline() const { return Kind == kInline ? As<TInline>() : nullptr; }
  const TLong* HeldLong() const { return Kind == kLong ? As<TLong>() : nullptr; }
  void ConstructFrom(const TDigestCell& other);
  void ConstructFrom(TDigestCell&& other) noexcept;
  void Destroy() noexcept;

  struct TBytesView {
    const uint8_t* Data;
    size_t Size;
    TDigestForm Form;
  };
  TBytesView Bytes() const;
  static bool SameText(const TDigestCell& a, const TDigestCell& b);
};

int CompareDigestCells(const TDigestCell& a, const TDigestCell& b);
bool SameDigestText(const TDigestCell& a, const TDigestCell& b, bool ignoreCase);

}  // namespace velk
