#include "core/entry_compare.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QHash>
#include <QStringList>

#include "core/text_compare.h"

namespace velk {
namespace {

int Sign(int64_t d) { return (d > 0) - (d < 0); }

// Where the extension begins (its last dot), or the length of the name when it has none:
// no dot, or a colon or backslash after the last dot.
qsizetype ExtensionStart(QStringView name) {
  const char16_t* units = name.utf16();
  for (qsizetype i = name.size() - 1; i >= 0; --i) {
    if (units[i] == u'.') return i;
    if (units[i] == u':' || units[i] == u'\\') break;
  }
  return name.size();
}

// Higher states first: error, failed, verified, none.
int CompareState(const TFileEntry& a, const TFileEntry& b) { return Sign(int64_t(b.State) - int64_t(a.State)); }

// Digest and Target: state, then the shorter text, then the text.
int CompareResult(const TFileEntry& a, const TFileEntry& b, const QString TFileEntry::*text) {
  if (int r = CompareState(a, b)) return r;
  if (int r = Sign((a.*text).size() - (b.*text).size())) return r;
  return CompareTextAsciiCI(a.*text, b.*text);
}

int CompareSize(const TFileEntry& a, const TFileEntry& b) { return (a.Size > b.Size) - (a.Size < b.Size); }
int CompareModified(const TFileEntry& a, const TFileEntry& b) {
  return (a.Modified > b.Modified) - (a.Modified < b.Modified);
}

int CompareNameThenPath(const TFileEntry& a, const TFileEntry& b) {
  if (int r = CompareNames(a.Name, b.Name)) return r;
  return CompareTextAsciiCI(a.Path, b.Path);
}

int CompareAscending(const TFileEntry& a, const TFileEntry& b, int column) {
  int r = 0;
  switch (column) {
    case 0: return CompareNameThenPath(a, b);
    case 1:
    case 2:
      if ((r = CompareResult(a, b, column == 1 ? &TFileEntry::Digest : &TFileEntry::Target))) return r;
      if ((r = CompareSize(a, b))) return r;
      if ((r = CompareModified(a, b))) return r;
      return CompareNameThenPath(a, b);
    case 3:
      if ((r = CompareSize(a, b))) return r;
      if ((r = CompareResult(a, b, &TFileEntry::Digest))) return r;
      if ((r = CompareModified(a, b))) return r;
      return CompareNameThenPath(a, b);
    case 4:
      if ((r = CompareTextAsciiCI(a.FileType, b.FileType))) return r;
      return CompareNameThenPath(a, b);
    case 5:
      if ((r = CompareModified(a, b))) return r;
      return CompareNameThenPath(a, b);
    case 6: return CompareTextAsciiCI(a.Path, b.Path);
    default: return 0;
  }
}

}  // namespace

int CompareNames(const QString& a, const QString& b) {
  const qsizetype ea = ExtensionStart(a), eb = ExtensionStart(b);
  if (int r = CompareTextAsciiCI(QStringView(a).mid(ea), QStringView(b).mid(eb))) return r;
  return CompareTextAsciiCI(QStringView(a).left(ea), QStringView(b).left(eb));
}

int CompareEntries(const TFileEntry& a, const TFileEntry& b, int column, bool descending) {
  const int r = CompareAscending(a, b, column);
  return descending ? -r : r;
}

namespace {

// A row's key chain as bytes whose order (memcmp) is CompareEntries' ascending order, one
// field per key: texts with ASCII letters folded, two bytes per code unit, closed by two
// zero bytes; numbers big-endian, signed ones with the sign bit flipped; the state reversed;
// the type as its rank among the list's types (a list holds few).
class TKey {
 public:
  static constexpr int kMaxFields = 12;
  std::vector<uint8_t> Bytes;
  std::array<uint32_t, kMaxFields> Ends{};  // where each field ends
  int Fields = 0;
  bool HeldNul = false;  // a NUL unit would read as the end of its text
  // With `Skip` (the bytes of each field that every row shares), writing stops once the
  // fields hold `Wanted` bytes beyond those.
  const uint32_t* Skip = nullptr;
  size_t Wanted = 0;
  // While the shared bytes are being found, a text field that rows already share nothing of
  // is only counted: its length is in the row, its characters would have to be fetched.
  bool Measuring = false;

  void Clear() {
    Bytes.clear();
    Fields = 0;
    HeldNul = false;
    Useful = 0;
  }
  void Text(QStringView text) {
    if (Full()) return;
    if (Measuring && Skip[Fields] == 0) return CountField(2 * size_t(text.size()) + 2);
    const size_t at = Bytes.size();
    Bytes.resize(at + 2 * size_t(text.size()) + 2);
    uint8_t* out = Bytes.data() + at;
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t c = units[i];
      const char16_t u = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
      HeldNul |= u == 0;
      *out++ = uint8_t(u >> 8);
      *out++ = uint8_t(u);
    }
    out[0] = out[1] = 0;
    EndField();
  }
  void Number(uint64_t v) {
    if (Full()) return;
    for (int shift = 56; shift >= 0; shift -= 8) Bytes.push_back(uint8_t(v >> shift));
    EndField();
  }
  void Signed(int64_t v) { Number(uint64_t(v) ^ (uint64_t{1} << 63)); }
  void State(TFileState state) { Number(~(uint64_t(uint32_t(state)) ^ 0x80000000u) & 0xFFFFFFFFu); }
  void Name(const QString& name) {
    if (!Full() && Measuring && Skip[Fields] == 0 && Skip[Fields + 1] == 0) {
      // Extension and base together; once the extension fills the slice, the base is never reached.
      CountField(2 * size_t(name.size()) + 4);
      return CountField(0);
    }
    const qsizetype e = ExtensionStart(name);
    Text(QStringView(name).mid(e));
    Text(QStringView(name).left(e));
  }
  void Result(const TFileEntry& row, const QString& text) {
    State(row.State);
    Number(uint64_t(text.size()));
    Text(text);
  }

 private:
  bool Full() const { return Skip && Useful >= Wanted; }
  void CountField(size_t length) {
    Ends[size_t(Fields++)] = uint32_t(Bytes.size());
    Useful += length;
  }
  void EndField() {
    const uint32_t begin = Fields ? Ends[size_t(Fields - 1)] : 0;
    Ends[size_t(Fields)] = uint32_t(Bytes.size());
    if (Skip) Useful += Bytes.size() - begin - std::min<size_t>(Skip[Fields], Bytes.size() - begin);
    ++Fields;
  }
  size_t Useful = 0;
};

// The rank of each type text among the list's types, in text order.
QHash<QString, uint32_t> TypeRanks(const FileList& rows) {
  QHash<QString, uint32_t> ranks;
  for (const TFileEntry& row : rows) ranks.insert(row.FileType, 0);
  QStringList types = ranks.keys();
  std::sort(types.begin(), types.end(), [](const QString& a, const QString& b) { return CompareTextAsciiCI(a, b) < 0; });
  uint32_t rank = 0;
  for (qsizetype i = 0; i < types.size(); ++i) {
    if (i > 0 && CompareTextAsciiCI(types[i - 1], types[i]) != 0) ++rank;
    ranks.insert(types[i], rank);
  }
  return ranks;
}

void WriteKey(const TFileEntry& row, int column, const QHash<QString, uint32_t>& typeRanks, TKey& key) {
  key.Clear();
  switch (column) {
    case 0: key.Name(row.Name); break;
    case 1:
    case 2:
      key.Result(row, column == 1 ? row.Digest : row.Target);
      key.Signed(row.Size);
      key.Number(row.Modified);
      key.Name(row.Name);
      break;
    case 3:
      key.Signed(row.Size);
      key.Result(row, row.Digest);
      key.Number(row.Modified);
      key.Name(row.Name);
      break;
    case 4:
      key.Number(typeRanks.value(row.FileType));
      key.Name(row.Name);
      break;
    case 5:
      key.Number(row.Modified);
      key.Name(row.Name);
      break;
    default: break;
  }
  key.Text(row.Path);
}

// What the sort moves: the row's key with the bytes every row shares left out of each field,
// cut to a fixed length, and the row.
constexpr size_t kSliceBytes = 32;
struct TSortItem {
  std::array<uint8_t, kSliceBytes> Slice;
  uint32_t Row;
};

}  // namespace

void SortFileList(FileList& rows, int column, bool descending) {
  if (rows.size() < 2 || column < 0 || column > 6) return;
  // Comparing rows reads texts spread over the heap. Sorting small items that carry the part
  // of each key where rows differ keeps almost every comparison within the items; only rows
  // whose slices are equal are compared in full. Leaving out what every row shares in a
  // field keeps the order: fields end where their text ends or have a fixed length.
  const QHash<QString, uint32_t> typeRanks = column == 4 ? TypeRanks(rows) : QHash<QString, uint32_t>();
  TKey first, key;
  WriteKey(rows[0], column, typeRanks, first);
  std::array<uint32_t, TKey::kMaxFields> shared{};  // bytes of each field that every row shares
  for (int f = 0; f < first.Fields; ++f) shared[size_t(f)] = first.Ends[size_t(f)] - (f ? first.Ends[size_t(f - 1)] : 0);
  // A row's slice ends within the fields that give it its bytes; the fields after them need
  // not share anything with it, so its key is written only that far.
  key.Skip = shared.data();
  key.Wanted = kSliceBytes;
  key.Measuring = true;
  for (size_t i = 1; i < rows.size(); ++i) {
    WriteKey(rows[i], column, typeRanks, key);
    for (int f = 0; f < key.Fields; ++f) {
      const uint32_t a = f ? first.Ends[size_t(f - 1)] : 0, b = f ? key.Ends[size_t(f - 1)] : 0;
      const uint32_t n = std::min({shared[size_t(f)], first.Ends[size_t(f)] - a, key.Ends[size_t(f)] - b});
      shared[size_t(f)] = uint32_t(std::mismatch(first.Bytes.begin() + a, first.Bytes.begin() + a + n,
                                                 key.Bytes.begin() + b).first - (first.Bytes.begin() + a));
    }
  }
  key.Measuring = false;
  std::vector<TSortItem> items(rows.size());
  bool exact = true;  // no slice holds a NUL unit
  for (size_t i = 0; i < rows.size(); ++i) {
    TSortItem& item = items[i];
    item.Row = uint32_t(i);
    item.Slice.fill(0);
    WriteKey(rows[i], column, typeRanks, key);
    exact &= !key.HeldNul;
    size_t filled = 0;
    for (int f = 0; f < key.Fields && filled < kSliceBytes; ++f) {
      const uint32_t from = (f ? key.Ends[size_t(f - 1)] : 0) + shared[size_t(f)];
      const size_t n = std::min<size_t>(kSliceBytes - filled, key.Ends[size_t(f)] - from);
      std::copy_n(key.Bytes.begin() + from, n, item.Slice.begin() + ptrdiff_t(filled));
      filled += n;
    }
  }
  if (!exact)
    for (TSortItem& item : items) item.Slice.fill(0);
  std::stable_sort(items.begin(), items.end(), [&rows, column, descending](const TSortItem& a, const TSortItem& b) {
    if (const int r = std::memcmp(a.Slice.data(), b.Slice.data(), kSliceBytes)) return descending ? r > 0 : r < 0;
    return CompareEntries(rows[a.Row], rows[b.Row], column, descending) < 0;
  });

  // The rows are put in place along the permutation's cycles, each row moved once.
  std::vector<uint32_t> order(rows.size());
  for (size_t i = 0; i < items.size(); ++i) order[i] = items[i].Row;
  items = {};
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

}  // namespace velk
