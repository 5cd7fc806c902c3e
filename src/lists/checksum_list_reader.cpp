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
#include "platform/path_join.h"
#include "platform/read_to_end.h"

namespace velk {
namespace {

bool Exists(const QString& name, const QString& listFolder) {
  TFileAttributes attributes;
  return ReadPathAttributes(AbsolutePath(name, listFolder), attributes);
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

bool ReadListFrom(TReadableFile& file, QByteArray& bytes, QString& error, qsizetype maxBytes) {
  try {
    const TReadToEnd read = ReadToEnd(file, bytes, maxBytes);
    if (read.Whole()) return true;
    error = read.TooLarge ? ListTooLargeText() : ErrorText(read.Error);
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

TFileList RowsFromList(QByteArrayView bytes, const QString& listFolder) {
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
