#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <thread>
#include <unistd.h>

#include "core/algorithm_catalogue.h"
#include "lists/checksum_list_reader.h"
#include "platform/error_text.h"
#include "platform/native_path.h"
#include "platform/read_to_end.h"
#include "platform/readable_file.h"
#include "support/pattern.h"
#include "support/temp_files.h"

namespace velk {
namespace {

TEST(ListText, Decoding) {
  struct Case {
    const char* why;
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" "caf\xC3\xA9", u"caf\u00E9"_qs},
      {"UTF-8 without mark", "caf\xC3\xA9\r\n", u"caf\u00E9\r\n"_qs},
      {"only a mark", "\xEF\xBB\xBF", u""_qs},
      {"UTF-16 little-endian", QByteArray("\xFF\xFE" "a\0\xE9\0", 6), u"a\u00E9"_qs},
      {"UTF-16 big-endian", QByteArray("\xFE\xFF\0a\0\xE9", 6), u"a\u00E9"_qs},
      {"UTF-16 with an odd byte keeps every whole unit", QByteArray("\xFF\xFE" "a\0b\0c", 7), u"ab"_qs},
      {"UTF-16 with a lone surrogate keeps it", QByteArray("\xFF\xFE\x00\xD8" "a\0", 6), QString(QChar(0xD800)) + u'a'},
      {"zero bytes are characters", QByteArray("a\0b", 3), QString(QChar(u'a')) + QChar(0) + QChar(u'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(DecodeListText(c.bytes), c.text);
  }
}

// Text without a mark decodes exactly as file names do, valid or not, so every name in a list
// is the name of the file it was written for.
TEST(ListText, Utf8DecodesAsFileNamesDo) {
  const QByteArray cases[] = {
      "plain ascii",
      "\xEF\xBF\xBE \xEF\xBF\xBF \xF0\x9F\xBF\xBF",  // noncharacters are valid
      "\xF4\x8F\xBF\xBF \xF0\x9F\x98\x80",          // the last code point, an emoji
      "caf\xE9 \xFF\xFE \xC0\xAF",                  // Latin-1, never valid, overlong
      "\xED\xA0\x80 \xED\xB2\x80",                  // encoded surrogates
      "\xF4\x90\x80\x80 \xF8\x88\x80\x80\x80",    // past U+10FFFF, five bytes
      "cut \xE2\x82",                               // a sequence cut at the end
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex(' ').toStdString());
    EXPECT_EQ(DecodeListText(bytes), PathFromNative(bytes));
    EXPECT_EQ(NativeFromPath(DecodeListText(bytes)), bytes);
    EXPECT_EQ(DecodeListText("\xEF\xBB\xBF" + bytes), PathFromNative(bytes));
  }
  // Only the first mark is a mark.
  EXPECT_EQ(DecodeListText("\xEF\xBB\xBF\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + u'x');
}

TEST(ListText, LineEnds) {
  struct Case {
    const char* why;
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"nothing", u""_qs, {}},
      {"a last line without end", u"a"_qs, {u"a"_qs}},
      {"an empty tail is no line", u"a\n"_qs, {u"a"_qs}},
      {"CR LF, lone CR, lone LF", u"a\r\nb\rc\nd"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
      {"empty lines count", u"a\n\n"_qs, {u"a"_qs, u""_qs}},
      {"CR CR LF is two ends", u"a\r\r\nb"_qs, {u"a"_qs, u""_qs, u"b"_qs}},
      {"LF CR is two ends", u"a\n\rb"_qs, {u"a"_qs, u""_qs, u"b"_qs}},
      {"only an end", u"\r\n"_qs, {u""_qs}},
      // b3sum writes a CR inside a name as it is.
      {"a lone CR in a GNU line is part of the name", u"0a1f  c\rd\r\n0a1f  e\n"_qs, {u"0a1f  c\rd"_qs, u"0a1f  e"_qs}},
      {"several, and the name's first", u"0a1f  \rc\r\rd\n"_qs, {u"0a1f  \rc\r\rd"_qs}},
      {"in an escaped GNU line", u"\\0a1f  g\\\\h\ri\n"_qs, {u"\\0a1f  g\\\\h\ri"_qs}},
      {"CR LF still ends a GNU line", u"0a1f  a\r\nb"_qs, {u"0a1f  a"_qs, u"b"_qs}},
      {"before the two blanks it ends the line", u"0a1f \r c\n0a1f\r  d\n"_qs,
       {u"0a1f "_qs, u" c"_qs, u"0a1f"_qs, u"  d"_qs}},
      {"VELK's own form is not the GNU text form", u"0A1F *c\rd\r\n"_qs, {u"0A1F *c"_qs, u"d"_qs}},
      {"a digest that is no hex", u"q83v  c\rd\n"_qs, {u"q83v  c"_qs, u"d"_qs}},
      {"a text without LF ends its lines at CR", u"0a1f  a\r0a1f  b\r"_qs, {u"0a1f  a"_qs, u"0a1f  b"_qs}},
      // Two lists joined, the first with lines ended by lone CRs: each of its lines is a whole
      // checksum line, so the CRs end lines; a CR in a name has no checksum line after it.
      {"a CR-ended list before an LF-ended one", u"0a1f2b3c  a\r\\0a1f2b3c  b\\\\\r0a1f2b3c  c\n0a1f2b3c  d\n"_qs,
       {u"0a1f2b3c  a"_qs, u"\\0a1f2b3c  b\\\\"_qs, u"0a1f2b3c  c"_qs, u"0a1f2b3c  d"_qs}},
      {"a name's CR before a short token", u"0a1f2b3c  a\r0a1f  b\n"_qs, {u"0a1f2b3c  a\r0a1f  b"_qs}},
      {"a name's CR right after the blanks", u"0a1f2b3c  \r0a1f2b3c  b\n"_qs, {u"0a1f2b3c  \r0a1f2b3c  b"_qs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    QStringList lines;
    for (QStringView line : SplitListLines(c.text)) lines.append(line.toString());
    EXPECT_EQ(lines, c.lines);
  }
}


// Each line's part: its signed text, "<armour>" or "<outside>".
QStringList Parts(const QStringList& lines, bool signedList, bool* textBefore = nullptr) {
  TSignedText reading(signedList);
  QStringList parts;
  for (const QString& line : lines) {
    QStringView text;
    const TTextPart part = reading.Next(line, text);
    parts.append(part == tpText ? text.toString() : part == tpArmour ? u"<armour>"_qs : u"<outside>"_qs);
  }
  if (textBefore) *textBefore = reading.TextBeforeMessage();
  return parts;
}

TEST(ClearSigned, OnlyTheFirstSignedMessageIsText) {
  const QString begin = u"-----BEGIN PGP SIGNED MESSAGE-----"_qs, signature = u"-----BEGIN PGP SIGNATURE-----"_qs,
                end = u"-----END PGP SIGNATURE-----"_qs, a = u"<armour>"_qs, o = u"<outside>"_qs;
  struct Case {
    const char* why;
    QStringList lines, parts;
  };
  const Case cases[] = {
      {"headers, the blank after them and the signature are armour; dashes unescaped",
       {begin, u"Hash: SHA256"_qs, u""_qs, u"a"_qs, u"- -b"_qs, u"-c"_qs, u""_qs, signature, u""_qs, u"iQEz"_qs,
        u"=Wx"_qs, end},
       {a, a, a, u"a"_qs, u"-b"_qs, u"-c"_qs, u""_qs, a, a, a, a, a}},
      {"lines before and after the message, and a second message, are outside it",
       {u"x"_qs, begin + u"  "_qs, u"Hash: SHA1"_qs, u"Hash: SHA256"_qs, u" "_qs, u"a"_qs, signature + u"\t"_qs,
        u"Hash: not a header"_qs, end, u"y"_qs, begin, u""_qs, u"z"_qs, signature, end},
       {o, a, a, a, a, u"a"_qs, a, a, a, o, o, o, o, o, o}},
      {"a signature never closed hides the rest", {begin, u""_qs, u"a"_qs, signature, u"b"_qs},
       {a, a, u"a"_qs, a, a}},
      {"an armour line inside other text is no armour", {u" "_qs + begin, u"a"_qs}, {o, o}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Parts(c.lines, true), c.parts);
  }
  // A second message is told; one that merely ends in other lines is not.
  for (const auto& [lines, second] :
       {std::pair{cases[1].lines, true}, std::pair{cases[0].lines + QStringList{u"y"_qs}, false}}) {
    TSignedText reading(true);
    QStringView text;
    for (const QString& line : lines) reading.Next(line, text);
    EXPECT_EQ(reading.SecondMessage(), second);
  }
  // Not known to be signed, lines before a message are text, and the reading says it must be
  // done again; without a message every line is text.
  bool textBefore = false;
  EXPECT_EQ(Parts({u"x"_qs, begin, u""_qs, u"a"_qs, signature, end, u"y"_qs}, false, &textBefore),
            QStringList({u"x"_qs, a, a, u"a"_qs, a, a, o}));
  EXPECT_TRUE(textBefore);
  EXPECT_EQ(Parts({u" "_qs, begin, u""_qs, u"a"_qs}, false, &textBefore), QStringList({u" "_qs, a, a, u"a"_qs}));
  EXPECT_FALSE(textBefore);
  EXPECT_EQ(Parts({u"a"_qs, u""_qs, u"- b"_qs}, false, &textBefore), QStringList({u"a"_qs, u""_qs, u"- b"_qs}));
  EXPECT_FALSE(textBefore);
}

// A line added before or after a clear-signed list's message names no file: gpg calls the
// signature good all the same.
TEST(ClearSigned, LinesAddedAroundTheMessageAreNoRows) {
  const QByteArray digest = "d41d8cd98f00b204e9800998ecf8427e";
  const QByteArray list = digest + "  evil.sh\n"
                          "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" +
                          digest + "  good.txt\n"
                          "-----BEGIN PGP SIGNATURE-----\n\niQEz\n-----END PGP SIGNATURE-----\n" +
                          digest + "  after.sh\n\n";
  const TListLines read = ReadListLines(list, u"/nowhere"_qs, {enHex, false, false});
  ASSERT_EQ(read.Rows.size(), 1u);
  EXPECT_EQ(read.Rows[0].Path, u"good.txt");
  EXPECT_TRUE(read.OtherLines.empty());
  EXPECT_EQ(read.OutsideLines, 2);
  EXPECT_FALSE(read.TwoMessages);
  EXPECT_EQ(OutsideLinesText(3), u"3 lines outside the signed text are ignored");
  EXPECT_EQ(OutsideLinesText(1), u"1 line outside the signed text is ignored");
}

// Two signed messages in one file are no list: a check of its signature would look at one of
// them, and the other could name any file. Read whole, such a file gives no rows.
TEST(ClearSigned, TwoSignedMessagesAreNoList) {
  const QByteArray digest = "d41d8cd98f00b204e9800998ecf8427e";
  const QByteArray message = "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + digest +
                             "  good.txt\n-----BEGIN PGP SIGNATURE-----\n\niQEz\n-----END PGP SIGNATURE-----\n";
  const QByteArray one = "before\n" + message + "after\n";
  struct Case {
    const char* why;
    QByteArray list;
    bool refused;
  };
  const Case cases[] = {
      {"one message with lines around it", one, false},
      {"two messages", message + message, true},
      {"two messages, text before the first (read again as signed)", digest + "  evil.sh\n" + message + message,
       true},
      {"a second message's first line alone", message + message.first(35), true},
      {"an armour line inside the signed text is dash-escaped",
       QByteArray(message).replace("good.txt\n", "good.txt\n- " + message.first(35)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TListLines lines;
    QString error;
    EXPECT_EQ(ReadListRows(c.list, u"/nowhere"_qs, {enHex, false, false}, lines, error), !c.refused);
    EXPECT_EQ(error, c.refused ? TwoSignedMessagesText() : QString());
    EXPECT_EQ(lines.Rows.size(), c.refused ? 0u : 1u);
  }
}


using TPairs = std::vector<std::pair<QString, QString>>;

TPairs PathsAndTargets(const TFileList& rows) {
  TPairs pairs;
  for (const TFileEntry& row : rows) {
    pairs.emplace_back(row.Path, row.Target.Text());
    EXPECT_TRUE(row.Digest.Text().isEmpty() && row.Name().isEmpty() && row.Size == 0 && row.State == fsNone);
  }
  return pairs;
}

TEST(ChecksumListReader, RowsInFileOrderAsWritten) {
  const QByteArray list =
      "\xEF\xBB\xBF; SHA-256 generated by VELK on 02.01.25 15:04:05\r\n"
      "ab12 *a.jpg\r\n"
      "; locked.jpg: Permission denied\r\n"
      "CD34  sub/b c.png\n"
      "\r\n"
      "EF56 */abs/x.txt\r"
      "ab12 *a.jpg\r\n"
      "; Files: 4\r\n";
  EXPECT_EQ(PathsAndTargets(RowsFromList(list, u"/nowhere"_qs)),
            (TPairs{{u"a.jpg"_qs, u"ab12"_qs}, {u"sub/b c.png"_qs, u"CD34"_qs}, {u"/abs/x.txt"_qs, u"EF56"_qs},
                    {u"a.jpg"_qs, u"ab12"_qs}}));
}

TEST(ChecksumListReader, BackslashNamesFallBackToSlashes) {
  test::TTempFolder dir;
  dir.Write(u"sub/a.txt"_qs, QByteArray("x"));
  dir.Write(u"odd\\name"_qs, QByteArray("x"));  // a Linux name that holds a backslash
  const QByteArray list = "01 *sub\\a.txt\n02 *odd\\name\n03 *no\\such\n04 *plain\n";
  EXPECT_EQ(PathsAndTargets(RowsFromList(list, dir.PathOf({}))),
            (TPairs{{u"sub/a.txt"_qs, u"01"_qs}, {u"odd\\name"_qs, u"02"_qs}, {u"no/such"_qs, u"03"_qs},
                    {u"plain"_qs, u"04"_qs}}));
}

TEST(ChecksumListReader, LinuxNamesFromGnuLines) {
  test::TTempFolder dir;
  for (const QString& name : {u" lead"_qs, u"trail "_qs, u" both "_qs, u"*star"_qs, u"lone"_qs})
    dir.Write(name, QByteArray("x"));
  const QByteArray list =
      "\\01  a\\nb\\\\c\\r\n"  // escaped: a line break, a backslash and a CR in the name
      "02   lead\n"               // only the exact name names a file
      "03  trail \n"
      "04   both \n"
      "05  *star\n"               // the text-mode name "*star"
      "06  missing \n"            // neither exists: the trimmed name
      "07  lone \n"               // only the trimmed name exists: a list written with trailing blanks
      "\xEF\xBB\xBF; SHA-256 generated by VELK on a later day\r\n"  // a second list appended
      "08 *x\n";
  const TPairs expected{{u"a\nb\\c\r"_qs, u"01"_qs}, {u" lead"_qs, u"02"_qs}, {u"trail "_qs, u"03"_qs},
                        {u" both "_qs, u"04"_qs},    {u"*star"_qs, u"05"_qs}, {u"missing"_qs, u"06"_qs},
                        {u"lone"_qs, u"07"_qs},      {u"x"_qs, u"08"_qs}};
  EXPECT_EQ(PathsAndTargets(RowsFromList(list, dir.PathOf({}))), expected);

  // The trimmed names now name files too: the exact names, which the list wrote, still win.
  for (const QString& name : {u"lead"_qs, u"trail"_qs, u"both"_qs, u"star"_qs}) dir.Write(name, QByteArray("y"));
  EXPECT_EQ(PathsAndTargets(RowsFromList(list, dir.PathOf({}))), expected);
}

// Lines that could name no digest of the list are counted, never rows; a digest of the right
// characters but the wrong length stays a row, so its file FAILs.
TEST(ChecksumListReader, LinesThatAreNoChecksumLinesAreCounted) {
  const QByteArray list =
      "-----BEGIN PGP SIGNED MESSAGE-----\n"  // 1: armour, no line of the list
      "Hash: SHA256\n"                         // 2
      "\n"                                     // 3
      "0a1B *a\n"                              // 4: hex, of any length
      "$ sha256sum -c SHA256SUMS\n"            // 5: a shell prompt pasted in
      "12/01/2024  10:00  1,234 dir.txt\n"     // 6: a Windows dir line
      "PGP\n"                                  // 7: no name
      "   \t\n"                                // 8: blanks only: an empty line
      "# 0a b\n"                               // 9: a comment
      "0a1g  b\n"                              // 10: one character outside Hex, CRC-16's length
      "ab+/= c\n"                              // 11: Base64 only
      "- ABCD d\n"                             // 12: dash-escaped, Base32 and Hex
      "-----BEGIN PGP SIGNATURE-----\n"
      "iQEz\n"
      "-----END PGP SIGNATURE-----\n";
  struct Case {
    const char* why;
    TDigestAlphabet alphabet;
    QStringList names;
    std::vector<int64_t> other;
  };
  const Case cases[] = {
      {"Hex: a damaged digest is a row", {enHex, false, false}, {u"a"_qs, u"b"_qs, u"d"_qs}, {5, 6, 7, 11}},
      {"Base64", {enBase64, false, false}, {u"a"_qs, u"10:00  1,234 dir.txt"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, {5, 7}},
      {"Base32 in force: Hex too", {enBase32, true, false}, {u"a"_qs, u"b"_qs, u"d"_qs}, {5, 6, 7, 11}},
      {"a content measure takes any token", {}, {u"a"_qs, u"sha256sum -c SHA256SUMS"_qs, u"10:00  1,234 dir.txt"_qs,
                                                 u"b"_qs, u"c"_qs, u"d"_qs}, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TListLines read = ReadListLines(list, u"/nowhere"_qs, c.alphabet);
    QStringList names;
    for (const TFileEntry& row : read.Rows) names.append(row.Path);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(read.OtherLines, c.other);
  }
  EXPECT_EQ(OtherLinesText(1), u"1 line is not a checksum line");
  EXPECT_EQ(OtherLinesText(2), u"2 lines are not checksum lines");
  const TPluralText russian{u"%1 строка"_qs, u"%1 строки"_qs, u"%1 строк"_qs};
  EXPECT_EQ(OtherLinesText(2, russian, prEastSlavic), u"2 строки");
  EXPECT_EQ(OtherLinesText(21, russian, prEastSlavic), u"21 строка");
  EXPECT_EQ(OtherLinesText(21, russian, prOneOther), u"21 строк");
}

TEST(ChecksumListReader, TheAlphabetFollowsTheDecision) {
  const TDigestAlphabet header = DigestAlphabetFor({lsHeader, {alSha256, enBase64url}});
  EXPECT_FALSE(header.AnyToken || header.HexToo);
  EXPECT_EQ(header.Encoding, enBase64url);
  EXPECT_TRUE(DigestAlphabetFor({lsInForce, {alSha256, enBase32}}).HexToo);
  EXPECT_TRUE(DigestAlphabetFor({lsTags, {alSha256, enHex}}).HexToo);
  EXPECT_TRUE(DigestAlphabetFor({lsInForce, {alEntropy, enHex}}).AnyToken);
  EXPECT_TRUE(FitsDigestAlphabet(u"Ab-_=", header));
  EXPECT_FALSE(FitsDigestAlphabet(u"Ab+", header));
}

TEST(ChecksumListReader, NamesThatAreNoUtf8FindTheirFiles) {
  test::TTempFolder dir;
  // Made with the bytes themselves: Qt's own file names cannot hold them.
  const QByteArray path = NativeFromPath(dir.PathOf({})) + "caf\xE9.txt";
  FILE* f = fopen(path.constData(), "wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  const TFileList rows = RowsFromList("CBF43926 *" + path + "\r\n", {});
  ASSERT_EQ(rows.size(), 1u);
  TFileAttributes attributes;
  EXPECT_TRUE(ReadPathAttributes(rows[0].Path, attributes));
}

// Standard input taken from `fd` while the object lives, as velk-cli -c - meets a pipe.
class TStandardInputFrom {
 public:
  explicit TStandardInputFrom(int fd) : Saved(::dup(STDIN_FILENO)) {
    EXPECT_EQ(::dup2(fd, STDIN_FILENO), STDIN_FILENO);
  }
  ~TStandardInputFrom() {
    ::dup2(Saved, STDIN_FILENO);
    ::close(Saved);
  }
  TStandardInputFrom(const TStandardInputFrom&) = delete;
  TStandardInputFrom& operator=(const TStandardInputFrom&) = delete;

 private:
  const int Saved;
};

struct TPipeRead {
  bool Read = false;
  QByteArray Bytes;
  QString Error;
  qsizetype LeftInPipe = 0;  // what the reader did not take
};

// `bytes` fed through a pipe by a writer thread to ReadListFrom with the limit `maxBytes`.
TPipeRead ReadThroughPipe(const std::vector<uint8_t>& bytes, qsizetype maxBytes) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  std::thread writer([&bytes, in = ends[1]] {
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(in, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    ::close(in);
  });
  TPipeRead result;
  {
    const TStandardInputFrom input(ends[0]);
    TReadableFile file;
    EXPECT_EQ(file.OpenStandardInput(), 0);
    result.Read = ReadListFrom(file, result.Bytes, result.Error, maxBytes);
  }
  char rest[65536];
  for (ssize_t n; (n = ::read(ends[0], rest, sizeof rest)) > 0;) result.LeftInPipe += n;
  ::close(ends[0]);
  writer.join();
  return result;
}

// A pipe has no size to refuse it by: its bytes are counted as they come, and the reading
// stops one byte past the limit, with no more memory taken than that.
TEST(ChecksumListReader, PipesStopAtTheLimit) {
  constexpr qsizetype kLimit = (qsizetype(9) << 20) + 7;  // past the room's first growths
  const std::vector<uint8_t> longer = test::CyclePattern(12 << 20);
  const TPipeRead refused = ReadThroughPipe(longer, kLimit);
  EXPECT_FALSE(refused.Read);
  EXPECT_EQ(refused.Error, ListTooLargeText());
  EXPECT_TRUE(refused.Bytes.isEmpty());
  EXPECT_EQ(refused.LeftInPipe, qsizetype(longer.size()) - kLimit - 1);

  const std::vector<uint8_t> exact = test::CyclePattern(size_t(kLimit));
  const TPipeRead taken = ReadThroughPipe(exact, kLimit);
  ASSERT_TRUE(taken.Read) << taken.Error.toStdString();
  EXPECT_EQ(taken.Bytes, QByteArray(reinterpret_cast<const char*>(exact.data()), kLimit));
  EXPECT_LE(taken.Bytes.capacity(), kLimit + 1);

  // A device that never ends.
  const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zero, 0);
  {
    const TStandardInputFrom input(zero);
    TReadableFile file;
    ASSERT_EQ(file.OpenStandardInput(), 0);
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(ReadListFrom(file, bytes, error, kLimit));
    EXPECT_EQ(error, ListTooLargeText());
  }
  ::close(zero);
}

// The loader reads a list's first bytes to decide on it, then the rest from the same file.
TEST(ChecksumListReader, ReadsTheRestOfAWholeFile) {
  test::TTempFolder dir;
  const std::vector<uint8_t> big = test::CyclePattern(9 << 20);  // more than two read chunks
  const QByteArray whole(reinterpret_cast<const char*>(big.data()), qsizetype(big.size()));
  TReadableFile file;
  ASSERT_EQ(file.Open(dir.Write(u"big.sha256"_qs, big)), 0);
  QByteArray bytes;
  QString error;
  ASSERT_EQ(ReadFirst(file, bytes, 32), 0);
  ASSERT_TRUE(ReadListFrom(file, bytes, error)) << error.toStdString();
  EXPECT_EQ(bytes, whole);
}

}  // namespace

}  // namespace velk
