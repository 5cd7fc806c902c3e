#include "core/entry_compare.h"

#include "core/text_compare.h"

namespace velk {
namespace {

int Sign(int64_t d) { return (d > 0) - (d < 0); }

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

qsizetype ExtensionStart(QStringView name) {
  const char16_t* units = name.utf16();
  for (qsizetype i = name.size() - 1; i >= 0; --i) {
    if (units[i] == u'.') return i;
    if (units[i] == u':' || units[i] == u'\\') break;
  }
  return name.size();
}

int CompareNames(const QString& a, const QString& b) {
  const qsizetype ea = ExtensionStart(a), eb = ExtensionStart(b);
  if (int r = CompareTextAsciiCI(QStringView(a).mid(ea), QStringView(b).mid(eb))) return r;
  return CompareTextAsciiCI(QStringView(a).left(ea), QStringView(b).left(eb));
}

int CompareEntries(const TFileEntry& a, const TFileEntry& b, int column, bool descending) {
  const int r = CompareAscending(a, b, column);
  return descending ? -r : r;
}

}  // namespace velk
