#include "core/file_list_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <QHash>
#include <QStringList>

#include "core/entry_compare.h"
#include "core/file_columns.h"
#include "core/text_compare.h"

namespace velk {
namespace {

// Comparing rows reads texts spread over the heap. The sort moves small items instead, each
// carrying a slice of its row's key: the key chain written as bytes whose order (memcmp) is
// CompareEntries' ascending order, with the bytes every row shares left out of each field, cut
// to a fixed length. Almost every comparison ends within the slices; only rows whose slices
// are equal are compared in full.
constexpr size_t kSliceBytes = 32;
constexpr int kMaxFields = 12;

char16_t Folded(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// One key of the chain as bytes: a text with ASCII letters folded, two bytes per code unit,
// high byte first, closed by two zero bytes (a NUL unit would read as that end, so a row
// holding one leaves the slices out); a number as eight bytes, high byte first.
struct TKeyField {
  QStringView Text;
  uint64_t Number = 0;
  bool IsText = false;

  static TKeyField OfText(QStringView text) { return {text, 0, true}; }
  static TKeyField OfNumber(uint64_t v) { return {{}, v, false}; }

  size_t Length() const { return IsText ? 2 * size_t(Text.size()) + 2 : 8; }
  char16_t Unit(qsizetype k) const { return k < Text.size() ? Folded(Text.utf16()[k]) : u'\0'; }
  uint8_t Byte(size_t i) const {
    if (!IsText) return uint8_t(Number >> (56 - 8 * i));
    const char16_t u = Unit(qsizetype(i / 2));
    return uint8_t(i % 2 ? u : u >> 8);
  }
};

// How many leading bytes two fields of the same key share, up to `limit`.
size_t SharedBytes(const TKeyField& a, const TKeyField& b, size_t limit) {
  if (!a.IsText) {
    const uint64_t diff = a.Number ^ b.Number;
    return std::min<size_t>(limit, diff ? size_t(std::countl_zero(diff)) / 8 : 8);
  }
  const qsizetype end = std::min(a.Text.size(), b.Text.size());
  for (qsizetype k = 0; 2 * size_t(k) < limit; ++k) {
    const char16_t ua = a.Unit(k), ub = b.Unit(k);
    if (ua != ub) return std::min(limit, 2 * size_t(k) + size_t((ua >> 8) == (ub >> 8)));
    if (k == end) return std::min(limit, 2 * size_t(k) + 2);  // the shorter field ends here
  }
  return limit;
}

// The rank of each type text among the list's types, in text order. Rows of one type usually
// share its characters, so a text is first looked up by where they are.
class TTypeRanks {
 public:
  void Learn(const TFileList& rows) {
    for (const TFileEntry& row : rows) {
      TRecent& slot = Slot(row.FileType);
      if (Holds(slot, row.FileType)) continue;
      Ranks.insert(row.FileType, 0);
      slot = {row.FileType.constData(), row.FileType.size(), 0};
    }
    Recent.fill({});
    QStringList types = Ranks.keys();
    std::sort(types.begin(), types.end(),
              [](const QString& a, const QString& b) { return CompareTextAsciiCI(a, b) < 0; });
    uint32_t rank = 0;
    for (qsizetype i = 0; i < types.size(); ++i) {
      if (i > 0 && CompareTextAsciiCI(types[i - 1], types[i]) != 0) ++rank;
      Ranks.insert(types[i], rank);
    }
  }
  uint32_t Of(const QString& type) {
    TRecent& slot = Slot(type);
    if (!Holds(slot, type)) slot = {type.constData(), type.size(), Ranks.value(type)};
    return slot.Rank;
  }

 private:
  struct TRecent {
    const QChar* Data = nullptr;
    qsizetype Size = -1;
    uint32_t Rank = 0;
  };
  TRecent& Slot(const QString& type) { return Recent[(reinterpret_cast<uintptr_t>(type.constData()) >> 4) % Recent.size()]; }
  static bool Holds(const TRecent& slot, const QString& type) {
    return slot.Data == type.constData() && slot.Size == type.size();
  }
  QHash<QString, uint32_t> Ranks;
  std::array<TRecent, 64> Recent{};
};

// A file name is two fields: its extension, then the rest.
template <class Sink>
bool NameFields(Sink& sink, QStringView name) {
  const qsizetype e = ExtensionStart(name);
  return sink.Field(TKeyField::OfText(name.mid(e))) && sink.Field(TKeyField::OfText(name.left(e)));
}

// Where a digest or target held as bytes is written, for as long as a sink reads its text.
struct TCellTexts {
  QString DigestText, TargetText;
};

// Hands one key of `row` to `sink`, field by field; false when it wants no more.
template <class Sink>
bool VisitField(const TFileEntry& row, TSortKey key, TTypeRanks& types, TCellTexts& texts, Sink& sink) {
  const auto number = [&sink](uint64_t v) { return sink.Field(TKeyField::OfNumber(v)); };
  const auto result = [&](const TDigestCell& cell, QString& scratch) {  // higher states first
    const QStringView text = cell.View(scratch, true);  // the key folds letters
    return number(~uint64_t(uint32_t(row.State))) && number(uint64_t(text.size())) &&
           sink.Field(TKeyField::OfText(text));
  };
  switch (key) {
    case TSortKey::Name: return sink.Name(row.Name());
    case TSortKey::Digest: return result(row.Digest, texts.DigestText);
    case TSortKey::Target: return result(row.Target, texts.TargetText);
    case TSortKey::Size: return number(uint64_t(row.Size) ^ (uint64_t{1} << 63));
    case TSortKey::Modified: return number(row.Modified);
    case TSortKey::Type: return number(types.Of(row.FileType));
    case TSortKey::Path: return sink.Field(TKeyField::OfText(row.Path));
  }
  return false;
}

// Hands the key chain `chain` of `row` to `sink`, field by field, until it wants no more.
template <class Sink>
void VisitKey(const TFileEntry& row, const TKeyChain& chain, TTypeRanks& types, TCellTexts& texts, Sink& sink) {
  for (TSortKey key : chain)
    if (!VisitField(row, key, types, texts, sink)) return;
}

// How many fields a key is written as; a chain's fields must fit the arrays below.
constexpr int FieldCount(TSortKey key) {
  switch (key) {
    case TSortKey::Name: return 2;  // the extension, the rest
    case TSortKey::Digest:
    case TSortKey::Target: return 3;  // the state, the length, the text
    case TSortKey::Size:
    case TSortKey::Modified:
    case TSortKey::Type:
    case TSortKey::Path: return 1;
  }
  return kMaxFields + 1;
}
constexpr bool EveryChainFits() {
  for (const TKeyChain& chain : kKeyChains) {
    int fields = 0;
    for (TSortKey key : chain) fields += FieldCount(key);
    if (fields > kMaxFields) return false;
  }
  return true;
}
static_assert(EveryChainFits());

// The first row's whole key, which every other row is measured against.
struct TFirstKey {
  std::array<TKeyField, kMaxFields> Fields{};
  int Count = 0;

  bool Field(const TKeyField& f) {
    Fields[size_t(Count++)] = f;
    return true;
  }
  bool Name(QStringView name) { return NameFields(*this, name); }
};

// The bytes of each field that every row shares. A row narrows only the fields its slice
// reaches: the others never reach the sort.
struct TSharedBytes {
  explicit TSharedBytes(const TFirstKey& first) : First(first) {
    for (int f = 0; f < first.Count; ++f) Shared[size_t(f)] = uint32_t(first.Fields[size_t(f)].Length());
  }
  void Start() {
    At = 0;
    Beyond = 0;
  }
  bool Field(const TKeyField& f) {
    uint32_t& shared = Shared[size_t(At)];
    if (shared) shared = uint32_t(SharedBytes(First.Fields[size_t(At)], f, shared));
    ++At;
    Beyond += f.Length() - shared;
    return Beyond < kSliceBytes;
  }
  bool Name(QStringView name) {
    // Where no row shares anything of either field, only their joint length counts, and that is
    // known without fetching the characters.
    if (Shared[size_t(At)] || Shared[size_t(At + 1)]) return NameFields(*this, name);
    At += 2;
    Beyond += 2 * size_t(name.size()) + 4;
    return Beyond < kSliceBytes;
  }

  const TFirstKey& First;
  std::array<uint32_t, kMaxFields> Shared{};
  int At = 0;
  size_t Beyond = 0;
};

// What the sort moves: a row's slice and the row.
struct TSortItem {
  std::array<uint8_t, kSliceBytes> Slice;
  uint32_t Row;
};

// Writes a row's slice: each field's bytes after the shared ones, up to the slice's length.
struct TSliceWriter {
  bool Field(const TKeyField& f) {
    const size_t from = Shared[size_t(At++)];
    const size_t n = std::min(kSliceBytes - Filled, f.Length() - std::min(from, f.Length()));
    if (f.IsText) HeldNul |= f.Text.contains(QChar(0));
    for (size_t i = 0; i < n; ++i) Out[Filled + i] = f.Byte(from + i);
    Filled += n;
    return Filled < kSliceBytes;
  }
  bool Name(QStringView name) { return NameFields(*this, name); }

  const std::array<uint32_t, kMaxFields>& Shared;
  uint8_t* Out;
  size_t Filled = 0;
  int At = 0;
  bool HeldNul = false;
};

// The texts a key reads lie apart on the heap, in no order once rows were moved; asking for
// them a few rows ahead overlaps the waits for memory. Inlined by force: the compiler takes a
// function that only prefetches for one without effects, and drops its calls.
constexpr size_t kPrefetchAhead = 16;

// The path holds the name; a digest or target of up to 256 bits lies in the row itself; a type
// is looked up by where its characters are, so its text is not asked for.
[[gnu::always_inline]] inline void PrefetchKeyTexts(const TFileEntry& row) { __builtin_prefetch(row.Path.constData()); }

// Puts the rows in the order `order` names (position i takes row order[i]), moving each row
// once along the permutation's cycles.
void Permute(TFileList& rows, std::vector<uint32_t>& order) {
  for (uint32_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    TFileEntry held = std::move(rows[start]);
    uint32_t at = start;
    while (order[at] != start) {
      const uint32_t from = order[at];
      rows[at] = std::move(rows[from]);
      order[at] = at;
      at = from;
    }
    rows[at] = std::move(held);
    order[at] = at;
  }
}

}  // namespace

void SortFileList(TFileList& rows, int column, bool descending) {
  if (rows.size() < 2 || !IsColumn(column)) return;
  const TKeyChain& chain = kKeyChains[size_t(column)];
  TTypeRanks types;
  if (chain.Holds(TSortKey::Type)) types.Learn(rows);

  TFirstKey first;
  TCellTexts firstTexts, texts;  // the first row's stay while every other row is measured
  VisitKey(rows[0], chain, types, firstTexts, first);
  TSharedBytes shared(first);
  for (size_t i = 1; i < rows.size(); ++i) {
    if (i + kPrefetchAhead < rows.size()) PrefetchKeyTexts(rows[i + kPrefetchAhead]);
    shared.Start();
    VisitKey(rows[i], chain, types, texts, shared);
  }

  std::vector<TSortItem> items(rows.size());
  bool exact = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i + kPrefetchAhead < rows.size()) PrefetchKeyTexts(rows[i + kPrefetchAhead]);
    TSortItem& item = items[i];
    item.Row = uint32_t(i);
    item.Slice.fill(0);
    TSliceWriter writer{shared.Shared, item.Slice.data()};
    VisitKey(rows[i], chain, types, texts, writer);
    exact &= !writer.HeldNul;
  }
  if (!exact)
    for (TSortItem& item : items) item.Slice.fill(0);
  std::stable_sort(items.begin(), items.end(), [&rows, column, descending](const TSortItem& a, const TSortItem& b) {
    if (const int r = std::memcmp(a.Slice.data(), b.Slice.data(), kSliceBytes)) return descending ? r > 0 : r < 0;
    return CompareEntries(rows[a.Row], rows[b.Row], column, descending) < 0;
  });

  std::vector<uint32_t> order(rows.size());
  for (size_t i = 0; i < items.size(); ++i) order[i] = items[i].Row;
  items = {};
  Permute(rows, order);
}

}  // namespace velk
