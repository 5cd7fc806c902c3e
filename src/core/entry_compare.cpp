#include "core/entry_compare.h"

#include <algorithm>
#include <numeric>

#include "core/text_compare.h"

namespace velk {
namespace {

int Sign(int64_t d) { return (d > 0) - (d < 0); }

// Where the extension begins, or the length of the name when it has none.
qsizetype ExtensionStart(QStringView name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0) return name.size();
  for (qsizetype i = dot + 1; i < name.size(); ++i)
    if (name[i] == u':' || name[i] == u'\\') return name.size();
  return dot;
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

void SortFileList(FileList& rows, int column, bool descending) {
  if (rows.size() < 2 || column < 0 || column > 6) return;
  // Sorting positions moves four bytes per step instead of a whole row; the rows are then
  // put in place along the permutation's cycles, each row moved once.
  std::vector<uint32_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&rows, column, descending](uint32_t a, uint32_t b) {
    return CompareEntries(rows[a], rows[b], column, descending) < 0;
  });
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
