#include "lists/checksum_list_reader.h"

#include <new>
#include <vector>

#include "lists/gnu_escape.h"
#include "lists/list_line.h"
#include "lists/list_text.h"
#include "platform/error_text.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

constexpr size_t kReadChunk = size_t(4) << 20;

bool Exists(const QString& name, const QString& listFolder) {
  const QString path = (name.startsWith(u'/') || listFolder.isEmpty()) ? name : listFolder + u'/' + name;
  TFileAttributes attributes;
  return ReadPathAttributes(path, attributes);
}

QString NameText(QStringView name, bool escaped) { return escaped ? *GnuUnescaped(name) : name.toString(); }

// The name exactly as written wins: trimming could name another file (" lead" and "lead"
// side by side), and checking that one would verify a file the list never named.
QString ResolvedName(const TListLine& line, const QString& listFolder) {
  if (line.ExactName.size() != line.Name.size()) {
    QString exact = NameText(line.ExactName, line.Escaped);
    if (Exists(exact, listFolder)) return exact;
  }
  QString name = NameText(line.Name, line.Escaped);
  // An escaped line comes from a Linux tool, where "\" is part of a name.
  if (!line.Escaped && name.contains(u'\\') && !Exists(name, listFolder)) name.replace(u'\\', u'/');
  return name;
}

}  // namespace

QString ListTooLargeText() { return QStringLiteral("The list is too large to read."); }

namespace {

bool ReadAll(TReadableFile& file, QByteArray& bytes, QString& error) {
  // The size only guides the reservation; the reads decide, since a file can grow meanwhile.
  TFileAttributes attributes;
  if (file.Attributes(attributes)) {
    if (attributes.Size > kMaxListBytes) {
      error = ListTooLargeText();
      return false;
    }
    bytes.reserve(qsizetype(attributes.Size));
  }
  std::vector<uint8_t> chunk(kReadChunk);
  for (;;) {
    const int64_t got = file.Read(chunk.data(), chunk.size());
    if (got < 0) {
      error = ErrorText(int(-got));
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + got > kMaxListBytes) {
      error = ListTooLargeText();
      return false;
    }
    bytes.append(reinterpret_cast<const char*>(chunk.data()), qsizetype(got));
  }
}

}  // namespace

bool ReadListFile(const QString& path, QByteArray& bytes, QString& error) {
  TReadableFile file;
  if (const int code = file.Open(path)) {
    error = ErrorText(code);
    return false;
  }
  return ReadListFrom(file, bytes, error);
}

bool ReadListFrom(TReadableFile& file, QByteArray& bytes, QString& error) {
  bytes.clear();
  try {
    if (ReadAll(file, bytes, error)) return true;
  } catch (const std::bad_alloc&) {
    error = ListTooLargeText();
  }
  bytes = QByteArray();
  return false;
}

FileList RowsFromList(QByteArrayView bytes, const QString& listFolder) {
  const QString text = DecodeListText(bytes);
  FileList rows;
  for (QStringView line : SplitListLines(text)) {
    const TListLine parsed = ParseListLine(line);
    if (parsed.Verdict == lvRow)
      rows.emplace_back(ResolvedName(parsed, listFolder), parsed.Digest.toString());
  }
  return rows;
}

bool ReadListRows(QByteArrayView bytes, const QString& listFolder, FileList& rows, QString& error) {
  try {
    rows = RowsFromList(bytes, listFolder);
    return true;
  } catch (const std::bad_alloc&) {
    FileList().swap(rows);
    error = ListTooLargeText();
    return false;
  }
}

}  // namespace velk
