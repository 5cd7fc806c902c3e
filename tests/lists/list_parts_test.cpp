#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <tuple>

#include "engine/digest_probe.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_load.h"
#include "lists/list_parts.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// Every part of `path`'s rows and other lines, one after the other.
TListLines ReadInParts(const QString& path, const QString& folder, const TDigestAlphabet& alphabet, qsizetype part) {
  TListPartReader reader(path, folder, alphabet, part);
  TListLines all, lines;
  while (reader.Next(lines)) {
    for (TFileEntry& row : lines.Rows) all.Rows.push_back(std::move(row));
    all.OtherLines.insert(all.OtherLines.end(), lines.OtherLines.begin(), lines.OtherLines.end());
  }
  EXPECT_EQ(reader.Error(), QString());
  return all;
}

QByteArray Utf16(const QString& text, bool bigEndian) {
  QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
  for (QChar c : text) {
    const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
    bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
  }
  return bytes;
}

// A list read a part at a time gives what the whole list gives, however its parts fall: across
// line ends, CR LF pairs, UTF-8 sequences and UTF-16 units.
TEST(ListParts, PartsReadAsTheWholeList) {
  const QString lines = u"; header\r\n"_qs + QString(64, u'a') + u" *\u00e9t\u00e9.txt\r\nnot a line\r\n"_qs +
                        QString(64, u'b') + u"  b.txt\n\nSHA256 (c.txt) = "_qs + QString(64, u'c') + u"\n"_qs;
  const QByteArray signedList =
      "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n- " + QByteArray(40, 'e') +
      "  -dash.txt\n" + QByteArray(40, 'f') + "  f.txt\n-----BEGIN PGP SIGNATURE-----\n\nxyz\n"
      "-----END PGP SIGNATURE-----\n" + QByteArray(40, '0') + "  after.txt";
  struct Case {
    const char* why;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"UTF-8 with its mark, CR LF and LF, a last line without its end", "\xEF\xBB\xBF" + lines.toUtf8() + "x"},
      {"UTF-8 without a mark", lines.toUtf8()},
      {"UTF-16 little-endian, a lone last byte", Utf16(lines, false) + "z"},
      {"UTF-16 big-endian", Utf16(lines, true)},
      {"bytes that are no UTF-8 in a name",
       QByteArray(32, '1') + "  bad\xff\xfe.txt\n" + QByteArray(32, '2') + " ok\n"},
      {"lines ended by lone CRs only", QByteArray(32, '1') + "  a\r" + QByteArray(32, '2') + "  b\rjunk\r"},
      // The LF comes long after: the lone CR in the GNU line is part of its name all the same.
      {"a lone CR in a name, the first LF far on",
       QByteArray(32, '1') + "  a\rb\r\n" + (QByteArray(32, '3') + "  c\r\n").repeated(20) + "x\n"},
      {"a last line, past the last LF, with a lone CR in its name",
       QByteArray(32, '1') + "  a\n" + QByteArray(32, '2') + "  b\rc"},
      {"a clear-signed list", signedList},
  };
  const TDigestAlphabet alphabets[] = {{}, {enHex, false, false}};
  test::TTempFolder dir;
  for (const Case& c : cases) {
    const QString path = dir.Write(u"list.txt"_qs, c.bytes);
    for (const TDigestAlphabet& alphabet : alphabets) {
      const TListLines whole = ReadListLines(c.bytes, dir.PathOf({}), alphabet);
      for (const qsizetype part : {4, 5, 7, 64, 1 << 20}) {
        SCOPED_TRACE(std::string(c.why) + ", parts of " + std::to_string(part) + (alphabet.AnyToken ? "" : ", hex"));
        const TListLines read = ReadInParts(path, dir.PathOf({}), alphabet, part);
        ASSERT_EQ(read.Rows.size(), whole.Rows.size());
        for (size_t i = 0; i < whole.Rows.size(); ++i) {
          EXPECT_EQ(read.Rows[i].Path, whole.Rows[i].Path);
          EXPECT_EQ(read.Rows[i].Target, whole.Rows[i].Target);
        }
        EXPECT_EQ(read.OtherLines, whole.OtherLines);
      }
    }
  }
}

// The digest of every byte a pass over the list read, as velk-cli's rows pass reads them.
TListDigest DigestOfAPass(const TListInParts& parts, qsizetype part) {
  TListPartReader reader(parts.List.Path, parts.List.Folder, parts.Alphabet, part);
  TListLines lines;
  while (reader.Next(lines)) {
  }
  EXPECT_EQ(reader.Error(), QString());
  return reader.BytesDigest();
}

// Writes `byte` at `offset` of the file in place, then puts its times back as "touch -r" does:
// the same file, size and last write, other bytes.
void RewriteInPlace(const QString& path, qsizetype offset, char byte) {
  struct stat before {};
  const QByteArray native = QFile::encodeName(path);
  ASSERT_EQ(stat(native.constData(), &before), 0);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.seek(offset));
  ASSERT_EQ(file.write(&byte, 1), 1);
  file.close();
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, native.constData(), times, 0), 0);
}

// velk-cli reads a long list twice: what its first pass decided holds only for the list it
// read. A digit changed past the first row, whether the first pass read every line (tags
// decide) or stopped at its first row (the name decides), is noticed in the second.
TEST(ListParts, AListRewrittenBetweenPassesIsNoticed) {
  test::TTempFolder dir;
  QByteArray gnu, tagged;
  for (const char* name : {"a", "b", "c", "d"}) {
    gnu += QByteArray(64, 'a') + "  " + name + "\n";
    tagged += "SHA256 (" + QByteArray(name) + ") = " + QByteArray(64, 'a') + "\n";
  }
  const std::pair<QString, QByteArray> lists[] = {{u"list.sha256"_qs, gnu}, {u"CHECKSUM"_qs, tagged}};
  for (const auto& [name, bytes] : lists) {
    for (const bool rewritten : {false, true}) {
      SCOPED_TRACE(name.toStdString() + (rewritten ? ", rewritten" : ""));
      const QString path = dir.Write(name, bytes);
      const TListInParts parts = LoadListInParts(path, {alMd5, enHex}, TSmallestFilesProber(), 16, false);
      ASSERT_TRUE(parts.InParts);
      ASSERT_EQ(parts.List.Outcome, loLoaded);
      if (rewritten) RewriteInPlace(path, bytes.lastIndexOf('a'), 'b');
      EXPECT_EQ(SameListAsFirstPass(parts, DigestOfAPass(parts, 16)), !rewritten);
    }
  }
}

// The first pass counts the rows a run will check, as the rows pass reads them: with the name
// deciding, it reads past its first row for them, and a list found clear-signed only at its end
// is counted again as signed, the row before its message no longer among them.
TEST(ListParts, TheFirstPassCountsTheRowsOfTheListItDecidedOn) {
  test::TTempFolder dir;
  const QByteArray row = QByteArray(64, 'a') + "  ";
  const QByteArray plain = row + "a\n" + row + "bb\n" + row + "ccc\n";
  const QByteArray signedLater = row + "a\n-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + row + "bb\n" + row +
                                 "ccc\n-----BEGIN PGP SIGNATURE-----\n\nxyz\n-----END PGP SIGNATURE-----\n";
  // Each row counts as its name's length; "bb" is left out.
  const TRowBytes nameLength = [](const TFileEntry& entry, const QString&) -> std::optional<int64_t> {
    if (entry.Path.endsWith(u"bb"_qs)) return std::nullopt;
    return entry.Path.size() - entry.Path.lastIndexOf(u'/') - 1;
  };
  for (const auto& [bytes, rows, sum] : {std::tuple{plain, 2, 4}, std::tuple{signedLater, 1, 3}}) {
    const QString path = dir.Write(u"list.sha256"_qs, bytes);
    for (const qsizetype part : {qsizetype(16), qsizetype(1) << 20}) {
      const TListInParts parts =
          LoadListInParts(path, {alSha256, enHex}, TSmallestFilesProber(), part, false, isSelected, nameLength);
      ASSERT_TRUE(parts.InParts);
      EXPECT_EQ(parts.RowsCounted, rows);
      EXPECT_EQ(parts.BytesCounted, sum);
    }
  }
}

// Two signed messages are no list read in parts either: the first pass refuses the file, also
// where it reads no line past its first row and only skims the rest, and a later pass that
// meets the second message gives no rows from its part.
TEST(ListParts, TwoSignedMessagesAreRefused) {
  test::TTempFolder dir;
  const QByteArray message = "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + QByteArray(64, 'a') +
                             "  a\n-----BEGIN PGP SIGNATURE-----\n\nxyz\n-----END PGP SIGNATURE-----\n";
  const QString path = dir.Write(u"list.sha256"_qs, message + message);
  for (const qsizetype part : {qsizetype(16), qsizetype(1) << 20}) {
    for (const bool everyOtherLine : {false, true}) {
      SCOPED_TRACE(std::to_string(part) + (everyOtherLine ? ", every other line" : ""));
      const TListInParts parts =
          LoadListInParts(path, {alSha256, enHex}, TSmallestFilesProber(), part, everyOtherLine);
      EXPECT_FALSE(parts.InParts);
      EXPECT_EQ(parts.List.Outcome, loUnreadable);
      EXPECT_EQ(parts.List.Error, TwoSignedMessagesText());
    }
    TListPartReader reader(path, dir.PathOf({}), {enHex, false, false}, part, true);
    TListLines lines;
    size_t rows = 0;
    while (reader.Next(lines)) rows += lines.Rows.size();
    EXPECT_EQ(reader.Error(), TwoSignedMessagesText());
    // Parts of 16 bytes give the first message's row before the second begins; one part gives none.
    EXPECT_EQ(rows, part == 16 ? 1u : 0u);
  }
  EXPECT_EQ(LoadList(path, true, {alSha256, enHex}, TSmallestFilesProber()).Error, TwoSignedMessagesText());
}

TEST(ListParts, AListThatCannotBeReadSaysWhy) {
  test::TTempFolder dir;
  TListPartReader missing(dir.PathOf(u"missing.txt"_qs), dir.PathOf({}), {});
  TListLines lines;
  EXPECT_FALSE(missing.Next(lines));
  EXPECT_FALSE(missing.Error().isEmpty());
  TListPartReader folder(dir.MakeFolder(u"folder"_qs), dir.PathOf({}), {});
  EXPECT_FALSE(folder.Next(lines));
  EXPECT_FALSE(folder.Error().isEmpty());
}

}  // namespace
}  // namespace velk
