#include <errno.h>
#include <gtest/gtest.h>

#include "core/algorithm_catalogue.h"
#include "engine/digest_probe.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_load.h"
#include "lists/list_paths.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "support/temp_files.h"

namespace velk {
namespace {

constexpr TDigestChoice kInForce{alCrc32, enBase64};
const QByteArray kSha256Line = QByteArray(64, 'a') + " *a.txt\r\n";

// What the window and velk-cli tell apart: not a list at all, a list that fails, a list.
TEST(ListLoad, OutcomeForEachKindOfFile) {
  test::TTempFolder dir;
  struct Case {
    const char* why;
    QString path;
    bool force;
    TListLoadOutcome outcome;
    TListSource source;
    QString error;
  };
  const Case cases[] = {
      {"nothing at the path: not even Load List takes it", dir.PathOf(u"missing.sha256"_qs), true, loNotAList,
       lsMissing, ErrorText(ENOENT)},
      {"a folder is no file", dir.MakeFolder(u"folder.sha256"_qs), true, loNotAList, lsMissing, ErrorText(EISDIR)},
      {"no sign of a list: a file to hash", dir.Write(u"notes.txt"_qs, QByteArray("hello\n")), false, loNotAList,
       lsNotAList, {}},
      {"asked for, but not one checksum line", dir.Write(u"notes2.txt"_qs, QByteArray("hello\n")), true,
       loNoChecksumLines, lsInForce, {}},
      {"the extension names the algorithm", dir.Write(u"x.sha256"_qs, kSha256Line), false, loLoaded, lsExtension,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TLoadedList list = LoadList(c.path, c.force, kInForce, TSmallestFilesProber());
    EXPECT_EQ(list.Outcome, c.outcome);
    EXPECT_EQ(list.Decision.Source, c.source);
    EXPECT_EQ(list.Error, c.error);
  }
}

// A note gives rows (its words of a digest's length look like damaged digests, "a" is a hex
// digit) but no checksum line, so it is no list, whole or in parts; one checksum line makes it
// one, and a digest one digit short is still a list's line, whose file fails.
TEST(ListLoad, RowsWithoutAChecksumLineAreNoList) {
  test::TTempFolder dir;
  const QByteArray note = "Shopping list\nmilk and bread\na note: buy eggs\n";
  const TDigestChoice sha256{alSha256, enHex};
  struct Case {
    const char* why;
    QByteArray text;
    TListLoadOutcome outcome;
  };
  const Case cases[] = {
      {"a note", note, loNoChecksumLines},
      {"a note and a checksum line", note + QByteArray(64, 'a') + "  a.txt\n", loLoaded},
      {"a digest one digit short", QByteArray(63, 'a') + "  a.txt\n", loLoaded},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString path = dir.Write(QStringLiteral("notes%1.txt").arg(++n), c.text);
    EXPECT_EQ(LoadList(path, true, sha256, TSmallestFilesProber()).Outcome, c.outcome);
    EXPECT_EQ(LoadListInParts(path, sha256, TSmallestFilesProber(), 16, false).List.Outcome, c.outcome);
  }
}

// The first bytes the decision looks at hold the first row too. The list's folder comes with
// its rows; the process stays in its own folder, where a relative settings path points.
TEST(ListLoad, ReadsPastTheHeadAndLeavesTheCurrentFolder) {
  const QString before = CurrentFolder();
  test::TTempFolder dir;
  const QString path =
      dir.Write(u"sub/list.txt"_qs, "; SHA-512\r\n" + QByteArray(128, '0') +
                                        " *a.txt\r\nno digest here\r\n" + QByteArray(128, '1') + " *b.txt\r\n");
  const TLoadedList list = LoadList(path, false, kInForce, TSmallestFilesProber());
  ASSERT_EQ(list.Outcome, loLoaded) << list.Error.toStdString();
  EXPECT_EQ(list.Decision.Source, lsHeader);
  EXPECT_EQ(list.Decision.Selection.Algorithm, alSha512);
  ASSERT_EQ(list.Rows.size(), size_t(2));
  EXPECT_EQ(list.Rows[0].Path, u"a.txt");
  EXPECT_EQ(list.Rows[1].Path, u"b.txt");
  EXPECT_EQ(list.OtherLines, std::vector<int64_t>{3});
  EXPECT_EQ(list.Folder, ListFolderOf(path));
  EXPECT_EQ(list.Path, list.Folder + u"list.txt"_qs);
  EXPECT_EQ(CurrentFolder(), before);
  const TListInParts parts = LoadListInParts(path, kInForce, TSmallestFilesProber(), 16, false);
  ASSERT_EQ(parts.List.Outcome, loLoaded);
  EXPECT_EQ(parts.List.Folder, list.Folder);
  EXPECT_EQ(CurrentFolder(), before);
}

// Whether a list carries its own signature is known from its first reading, wherever its
// message begins (velk-cli reads the list again for the check only then): also past the rows
// a list read in parts stops reading at, and whose rest it only skims.
TEST(ListLoad, TellsAClearSignedListByItsArmour) {
  test::TTempFolder dir;
  QByteArray rows;
  for (int i = 0; i < 40; ++i) rows += QByteArray(64, 'a') + "  file" + QByteArray::number(i) + "\n";
  const QByteArray message = "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + rows +
                             "-----BEGIN PGP SIGNATURE-----\n\nAAAA\n-----END PGP SIGNATURE-----\n";
  struct Case {
    const char* why;
    QByteArray text;
    bool clearSigned;
  };
  const Case cases[] = {
      {"a plain list", rows, false},
      {"a name that holds the armour's words", rows + QByteArray(64, 'b') + "  -----BEGIN PGP SIGNED MESSAGE-----\n",
       false},
      {"a clear-signed list", message, true},
      {"rows, then a signed message far into the list", rows + rows + message, true},
  };
  const TDigestChoice sha256{alSha256, enHex};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString path = dir.Write(QStringLiteral("%1/SHA256SUMS").arg(++n), c.text);
    const TLoadedList whole = LoadList(path, true, sha256, TSmallestFilesProber());
    ASSERT_EQ(whole.Outcome, loLoaded);
    EXPECT_EQ(whole.OwnSignature, c.clearSigned);
    const TListInParts parts = LoadListInParts(path, sha256, TSmallestFilesProber(), 16, false);
    ASSERT_EQ(parts.List.Outcome, loLoaded);
    ASSERT_TRUE(parts.InParts);
    EXPECT_EQ(parts.List.OwnSignature, c.clearSigned);
  }
}

}  // namespace
}  // namespace velk
