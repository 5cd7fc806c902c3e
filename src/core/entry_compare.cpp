/*
 * Compares two rows three-way by walking the key chain of the sorted column and returning the
 * first nonzero key result, negated when descending. Names compare by extension, then by the rest.
 * Digest and target cells compare by state before text. Sizes and times compare as numbers, type
 * and path as ASCII-folded text.
 */
#include "core/entry_compare.h"

#include "core/file_columns.h"
#include "core/text_compare.h"

namespace velk {
namespace {

int Sign(int64_t d) { return (d > 0) - (d < 0); }

// Higher states first: error, failed, verified, none.
int CompareState(const TFileEntry& a, const TFileEntry& b) { return Sign(int64_t(b.State) - int64_t(a.State)); }

// Digest and Target: state, then the shorter text, then the text.
int CompareResult(const TFileEntry& a, const TFileEntry& b, const TDigestCell TFileEntry::*text) {
  // State decides first, so an error row (3) precedes a failed row (2) ascending; only equal
  // states reach the text.
  if (int r = CompareState(a, b)) return r;
  return CompareDigestCells(a.*text, b.*text);
}

int CompareSize(const TFileEntry& a, const TFileEntry& b) { return (a.Size > b.Size) - (a.Size < b.Size); }
int CompareModified(const TFileEntry& a, const TFileEntry& b) {
  return (a.Modified > b.Modified) - (a.Modified < b.Modified);
}

// One key of a chain, ascending.
int CompareKey(const TFileEntry& a, const TFileEntry& b, TSortKey key) {
  switch (key) {
    case TSortKey::Name: return CompareNames(a.Name(), b.Name());
    case TSortKey::Digest: return CompareResult(a, b, &TFileEntry::Digest);
    case TSortKey::Target: return CompareResult(a, b, &TFileEntry::Target);
    case TSortKey::Size: return CompareSize(a, b);
    case TSortKey::Modified: return CompareModified(a, b);
    case TSortKey::Type: return CompareTextAsciiCI(a.FileType, b.FileType);
    case TSortKey::Path: return CompareTextAsciiCI(a.Path, b.Path);
  }
  return 0;
}

}  // namespace

qsizetype ExtensionStart(QStringView name) {
  const char16_t* units = name.utf16();
  // The scan runs back from the end: in "a.b\c" the backslash is met before any dot, so there is
  // no extension and 5 is returned.
  for (qsizetype i = name.size() - 1; i >= 0; --i) {
    if (units[i] == u'.') return i;
    if (units[i] == u':' || units[i] == u'\\') break;
  }
  return name.size();
}

int CompareNames(QStringView a, QStringView b) {
  const qsizetype ea = ExtensionStart(a), eb = ExtensionStart(b);
  // Extension first, so "z.txt" precedes "a.zip"; the rest only breaks ties.
  if (int r = CompareTextAsciiCI(a.mid(ea), b.mid(eb))) return r;
  return CompareTextAsciiCI(a.left(ea), b.left(eb));
}

int CompareEntries(const TFileEntry& a, const TFileEntry& b, int column, bool descending) {
  if (!IsColumn(column)) return 0;
  for (TSortKey key : kKeyChains[size_t(column)])
    if (const int r = CompareKey(a, b, key)) return descending ? -r : r;
  return 0;
}

}  // namespace velk
