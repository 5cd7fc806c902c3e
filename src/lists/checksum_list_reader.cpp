#include "lists/checksum_list_reader.h"

#include <algorithm>
#include <new>

#include "core/foreign_target.h"
#include "core/text_compare.h"
#include "lists/clear_signed.h"
#include "lists/gnu_escape.h"
#include "lists/list_line.h"
#include "lists/list_text.h"
#include "platform/error_text.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

constexpr qsizetype kReadChunk = qsizetype(4) << 20;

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

// Room for the next reads: at least a read chunk, doubled as the list grows, and never more
// than one byte past the limit, all it takes to see that a list passes it.
qsizetype NextRoom(qsizetype held, qsizetype maxBytes) {
  return std::min(std::max(2 * held, kReadChunk), maxBytes + 1);
}

// Reads straight into `bytes`, whose room is set by hand: Qt's own growth rounds up to powers
// of two, and a list just past 1 GiB would take 2 GiB.
bool ReadAll(TReadableFile& file, QByteArray& bytes, QString& error, qsizetype maxBytes) {
  // The size only guides the room; the reads decide, since a file can grow meanwhile.
  TFileAttributes attributes;
  qsizetype room = 0;
  if (file.Attributes(attributes)) {
    if (attributes.Size > maxBytes) {
      error = ListTooLargeText();
      return false;
    }
    room = qsizetype(attributes.Size) + 1;  // the end shows as a read of nothing
  }
  qsizetype held = 0;
  for (;;) {
    if (held == room) room = NextRoom(held, maxBytes);
    bytes.reserve(room);  // exactly: resize alone would round up
    bytes.resize(room);
    const int64_t got = file.Read(reinterpret_cast<uint8_t*>(bytes.data()) + held, size_t(room - held));
    if (got < 0) {
      error = ErrorText(int(-got));
      return false;
    }
    held += qsizetype(got);
    if (held > maxBytes) {
      error = ListTooLargeText();
      return false;
    }
    if (got == 0 || held < room) {
      bytes.resize(held);
      return true;
    }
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

bool ReadListFrom(TReadableFile& file, QByteArray& bytes, QString& error, qsizetype maxBytes) {
  bytes.clear();
  try {
    if (ReadAll(file, bytes, error, maxBytes)) return true;
  } catch (const std::bad_alloc&) {
    error = ListTooLargeText();
  }
  bytes = QByteArray();
  return false;
}

namespace {

bool IsChecksumLine(const TListLine& parsed, const TDigestAlphabet& alphabet) {
  return parsed.Verdict == lvRow && FitsDigestAlphabet(parsed.Digest, alphabet);
}

// A line of blanks only is as empty as an empty one.
bool IsOtherLine(const TListLine& parsed, QStringView line) {
  return parsed.Verdict != lvEmpty && parsed.Verdict != lvComment && !TrimControls(line).isEmpty();
}

}  // namespace

TListLines ReadListLines(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet) {
  const QString text = DecodeListText(bytes);
  TListLines read;
  int64_t number = 0;
  for (QStringView line : SignedTextLines(SplitListLines(text))) {
    ++number;
    const TListLine parsed = ParseListLine(line);
    if (!IsChecksumLine(parsed, alphabet)) {
      if (IsOtherLine(parsed, line)) read.OtherLines.push_back(number);
      continue;
    }
    read.Rows.emplace_back(ResolvedName(parsed, listFolder), parsed.Tag.isEmpty()
                                                                 ? parsed.Digest.toString()
                                                                 : ForeignTarget(parsed.Tag, parsed.Digest));
  }
  return read;
}

FileList RowsFromList(QByteArrayView bytes, const QString& listFolder) {
  return ReadListLines(bytes, listFolder, {}).Rows;
}

bool ReadListRows(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet,
                  TListLines& lines, QString& error) {
  try {
    lines = ReadListLines(bytes, listFolder, alphabet);
    return true;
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

QString NotAChecksumListText() { return QStringLiteral("not a checksum list"); }

}  // namespace velk
