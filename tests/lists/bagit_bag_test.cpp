/*
 * Checks the BagIt helpers. It covers how bag paths are percent-decoded and kept inside the bag,
 * and how a bag folder is found from a folder or manifest path. It covers how ReadBag turns
 * manifests, fetch.txt and bag-info.txt into lines, an Oxum and fault messages. It also covers how
 * JudgeBag and BagVerdictLine turn per-line states and the payload on disk into one verdict line.
 * Bags are written into temporary folders with test::WriteBag and then altered file by file, so
 * each expected fault ties to one edit.
 */
#include <gtest/gtest.h>

#include "lists/bagit_bag.h"
#include "platform/native_path.h"
#include "support/bag_writer.h"
#include "support/temp_files.h"

namespace velk {
namespace {

using test::TTempFolder;

TEST(BagitBag, PathsDecodeOnlyTheThreeEscapes) {
  struct Case {
    QByteArray encoded;
    QString decoded;
  };
  // Only %0A, %0D and %25 are decoded, in a single pass; any other escape, or an escape cut short,
  // stays as written.
  const Case cases[] = {
      {"data/a%0Ab", u"data/a\nb"_qs},
      {"data/a%0d%0A", u"data/a\r\n"_qs},  // either letter case
      {"data/100%25", u"data/100%"_qs},
      {"data/100%250A", u"data/100%0A"_qs},  // the escaped '%' is not read again
      {"data/a%20b%2F%41", u"data/a%20b%2F%41"_qs},  // nothing else is decoded
      {"data/50%", u"data/50%"_qs},
      {"data/x%0", u"data/x%0"_qs},
      {"data/caf\xc3\xa9 b", u"data/café b"_qs},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeBagPath(c.encoded), c.decoded) << c.encoded.constData();
  // A name that is not UTF-8 keeps its bytes.
  EXPECT_EQ(NativeFromPath(DecodeBagPath("data/\xff%0A")), QByteArray("data/\xff\n"));
}

TEST(BagitBag, OnlyPathsInsideTheBagAreRead) {
  struct Case {
    QString path;
    bool payload, inside;
  };
  // A payload path must lie under data/ with no empty, "." or climbing ".." part; "data" alone is
  // refused. A tag path may sit at the top of the bag but may not climb out or be empty.
  const Case cases[] = {
      {u"data/a.txt"_qs, true, true},       {u"data/s/..x"_qs, true, true},
      {u"data/../bagit.txt"_qs, true, false}, {u"data/s/../../x"_qs, true, false},
      {u"/etc/passwd"_qs, true, false},     {u"bag-info.txt"_qs, true, false},  // outside data/
      {u"data"_qs, true, false},            {u"data//a"_qs, true, false},
      {u"data/./a"_qs, true, false},        {u"bag-info.txt"_qs, false, true},
      {u"../x"_qs, false, false},           {u""_qs, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBagPathInside(c.path, c.payload), c.inside) << c.path.toStdString();
}

TEST(BagitBag, ManifestOrBagFolderNamesTheBag) {
  TTempFolder temp;
  test::WriteBag(temp.PathOf(u"bag"_qs), {{"a", "1"}}, {{"sha256", QCryptographicHash::Sha256}});
  // The loose folder holds only a manifest-named file, so BagFolderOf refuses both that file and
  // its folder.
  temp.Write(u"loose/manifest-sha256.txt"_qs, "");
  EXPECT_EQ(BagFolderOf(temp.PathOf(u"bag"_qs)), temp.PathOf(u"bag/"_qs));
  EXPECT_EQ(BagFolderOf(temp.PathOf(u"bag/manifest-sha256.txt"_qs)), temp.PathOf(u"bag/"_qs));
  EXPECT_EQ(BagFolderOf(temp.PathOf(u"bag/tagmanifest-sha256.txt"_qs)), temp.PathOf(u"bag/"_qs));
  // The bag folder itself, a manifest or a tag manifest names the bag; another tag file such as
  // bag-info.txt does not.
  EXPECT_EQ(BagFolderOf(temp.PathOf(u"bag/bag-info.txt"_qs)), QString());
  EXPECT_EQ(BagFolderOf(temp.PathOf(u"loose/manifest-sha256.txt"_qs)), QString());  // an ordinary list
  EXPECT_EQ(BagFolderOf(temp.PathOf(u"loose"_qs)), QString());
}

TEST(BagitBag, ReadsManifestsByTheirRules) {
  TTempFolder temp;
  const QString bag = temp.PathOf(u"bag"_qs);
  test::WriteBag(bag, {{"two  blanks.txt", "a"}, {"line\nbreak%", "b"}, {"caf\xc3\xa9", "c"}},
                 {{"sha256", QCryptographicHash::Sha256}, {"sha512", QCryptographicHash::Sha512}});
  const TBag read = ReadBag(bag);
  EXPECT_TRUE(read.Faults.isEmpty()) << read.Faults.join(u'\n').toStdString();
  // Two payload manifests plus one tag manifest, with the tag manifest last.
  ASSERT_EQ(read.Manifests.size(), 3u);
  EXPECT_EQ(read.Manifests[0].FileName, u"manifest-sha256.txt"_qs);
  EXPECT_EQ(read.Manifests[1].Algorithm, alSha512);
  EXPECT_TRUE(read.Manifests[2].Tag);
  ASSERT_EQ(read.Manifests[0].Lines.size(), 3u);
  EXPECT_EQ(read.Manifests[0].Lines[0].Path, u"data/two  blanks.txt"_qs);
  // Double blanks, a newline and a trailing '%' come back exactly, so the writer's escapes are
  // undone one for one.
  EXPECT_EQ(read.Manifests[0].Lines[1].Path, u"data/line\nbreak%"_qs);
  EXPECT_EQ(read.Manifests[0].Lines[2].Path, u"data/café"_qs);
  // The Oxum reads octets then files: three one-byte files give 3 bytes in 3 files.
  EXPECT_EQ(read.Oxum, (TBagOxum{3, 3}));
}

TEST(BagitBag, FaultsLeaveTheirLinesOut) {
  TTempFolder temp;
  const QString bag = temp.PathOf(u"bag"_qs);
  test::WriteBag(bag, {{"a", "1"}}, {{"sha256", QCryptographicHash::Sha256}});
  const QByteArray digest = test::HexDigest("1", QCryptographicHash::Sha256);
  // Tabs separate as blanks do, CR LF and CR end lines, upper-case hex is hex.
  temp.Write(u"bag/manifest-sha256.txt"_qs,
             digest.toUpper() + "\t data/a\r\n" + digest + " data/../bagit.txt\r" + digest + " /etc/passwd\n" +
                 digest + " bagit.txt\n" + "12ab data/a\n" + digest + "\n");
  // An algorithm that cannot be computed is one fault for the whole manifest, not one fault for
  // each line.
  temp.Write(u"bag/manifest-crc99.txt"_qs, "");
  // The first fetch line's path is kept in Fetched; the second names ../c, outside data/, and is a
  // fault.
  temp.Write(u"bag/fetch.txt"_qs, "https://example.org/b 12 data/b\nhttps://example.org/c - ../c\n");
  // The comma and the fraction after the dot break the OCTETS.FILES form, so no Oxum is set.
  temp.Write(u"bag/bag-info.txt"_qs, "Payload-Oxum: 1,024.1\n");
  test::WriteTagManifest(bag);
  const TBag read = ReadBag(bag);
  ASSERT_EQ(read.Manifests[0].Lines.size(), 1u);
  EXPECT_EQ(read.Manifests[0].Lines[0].Path, u"data/a"_qs);
  EXPECT_EQ(read.Fetched, QStringList{u"data/b"_qs});
  EXPECT_FALSE(read.Oxum);
  EXPECT_EQ(read.Faults, (QStringList{
                             u"manifest-crc99.txt: an algorithm VELK does not compute"_qs,
                             u"manifest-sha256.txt: line 2 names a file outside data/"_qs,
                             u"manifest-sha256.txt: line 3 names a file outside data/"_qs,
                             u"manifest-sha256.txt: line 4 names a file outside data/"_qs,
                             u"manifest-sha256.txt: line 5 is no manifest line"_qs,
                             u"manifest-sha256.txt: line 6 is no manifest line"_qs,
                             u"bag-info.txt: Payload-Oxum is not OCTETS.FILES"_qs,
                             u"fetch.txt: line 2 names no file in data/"_qs,
                         }));
}

TEST(BagitBag, TagManifestListsEveryPayloadManifestAndNoTagManifest) {
  TTempFolder temp;
  const QString bag = temp.PathOf(u"bag"_qs);
  test::WriteBag(bag, {{"a", "1"}}, {{"sha256", QCryptographicHash::Sha256}});
  // This tag manifest lists another tag manifest in place of the payload manifest, which gives one
  // fault for each.
  temp.Write(u"bag/tagmanifest-md5.txt"_qs, test::HexDigest("", QCryptographicHash::Md5) + " tagmanifest-sha256.txt\n");
  EXPECT_EQ(ReadBag(bag).Faults, (QStringList{u"tagmanifest-md5.txt does not list manifest-sha256.txt"_qs,
                                               u"tagmanifest-md5.txt lists the tag manifest tagmanifest-sha256.txt"_qs}));
  // A declared encoding other than UTF-8 is a fault, and the rewritten bagit.txt lacks a
  // BagIt-Version line, which is a second fault. The tag manifest now lists manifest-sha256.txt,
  // so its faults are gone.
  temp.Write(u"bag/bagit.txt"_qs, "Tag-File-Character-Encoding: ISO-8859-1\n");
  temp.Write(u"bag/tagmanifest-md5.txt"_qs, test::HexDigest("", QCryptographicHash::Md5) + " manifest-sha256.txt\n");
  EXPECT_EQ(ReadBag(bag).Faults, (QStringList{u"bagit.txt: tag files in ISO-8859-1: VELK reads UTF-8 only"_qs,
                                               u"bagit.txt gives no BagIt-Version"_qs}));
}

// A bag of two payload manifests, and what happened to each line.
TBag TwoManifestBag() {
  TBag bag;
  // Each manifest is given as file name, algorithm, tag flag and lines; data/b is listed only by
  // the SHA-256 manifest.
  bag.Manifests = {{u"manifest-sha256.txt"_qs, alSha256, false, {{u"data/a"_qs, {}}, {u"data/b"_qs, {}}}},
                   {u"manifest-sha512.txt"_qs, alSha512, false, {{u"data/a"_qs, {}}}},
                   {u"tagmanifest-sha256.txt"_qs, alSha256, true, {{u"bagit.txt"_qs, {}}}}};
  // Octets then files: data/a of 1 byte plus data/b of 2 bytes make 3 bytes in 2 files.
  bag.Oxum = TBagOxum{3, 2};
  return bag;
}

TEST(BagitBag, VerdictByTheRfc) {
  const std::vector<TPayloadFile> payload{{u"data/a"_qs, 1}, {u"data/b"_qs, 2}};
  using States = std::vector<std::vector<TBagLineState>>;
  // The states run parallel to bag.Manifests, with one vector for each manifest and one state for
  // each of its lines.
  const States verified{{blVerified, blVerified}, {blVerified}, {blVerified}};
  const TBag bag = TwoManifestBag();
  struct Case {
    const char* what;
    States states;
    std::vector<TPayloadFile> payload;
    QString line;
  };
  // Faults count files, not lines. In the missing case data/a is missing in both manifests yet
  // counts once. The Oxum 3.2 is set against the payload given, here 2 bytes in 1 file.
  const Case cases[] = {
      // data/b is named by one manifest of two: RFC 8493 asks for every payload file in every one.
      {"valid but for b", verified, payload, u"BAG: not valid: 1 file not in every payload manifest"_qs},
      {"failed in one manifest", {{blVerified, blVerified}, {blFailed}, {blVerified}}, payload,
       u"BAG: not valid: 1 file FAILED; 1 file not in every payload manifest"_qs},
      {"tag file failed", {{blVerified, blVerified}, {blVerified}, {blFailed}}, payload,
       u"BAG: not valid: 1 file FAILED; 1 file not in every payload manifest"_qs},
      {"missing", {{blMissing, blVerified}, {blMissing}, {blVerified}}, {{u"data/b"_qs, 2}},
       u"BAG: not valid: 1 file missing; 1 file not in every payload manifest; Payload-Oxum is 3.2, data/ holds 2.1"_qs},
      {"new file", verified, {{u"data/a"_qs, 1}, {u"data/b"_qs, 2}, {u"data/c"_qs, 0}},
       u"BAG: not valid: 1 file in data/ no manifest names; 1 file not in every payload manifest; "
       "Payload-Oxum is 3.2, data/ holds 3.3"_qs},
      {"unreadable", {{blUnreadable, blVerified}, {blUnreadable}, {blVerified}}, payload,
       u"BAG: not valid: 1 file could not be read; 1 file not in every payload manifest"_qs},
  };
  for (const Case& c : cases) EXPECT_EQ(BagVerdictLine(JudgeBag(bag, c.states, c.payload)), c.line) << c.what;

  TBag whole = bag;
  // Adding data/b to the SHA-512 manifest puts every payload file in every payload manifest, so
  // the states need a second entry there.
  whole.Manifests[1].Lines.push_back({u"data/b"_qs, {}});
  EXPECT_EQ(BagVerdictLine(JudgeBag(whole, {{blVerified, blVerified}, {blVerified, blVerified}, {blVerified}}, payload)),
            u"BAG: valid"_qs);
  // NewFiles names payload files on disk that no manifest lists.
  EXPECT_EQ(JudgeBag(whole, {{blVerified, blVerified}, {blVerified, blVerified}, {blVerified}},
                     {{u"data/a"_qs, 1}, {u"data/b"_qs, 2}, {u"data/c"_qs, 0}})
                .NewFiles,
            QStringList{u"data/c"_qs});
  // A file fetch.txt names that is not there yet: the bag is not complete, and VELK fetches nothing.
  whole.Fetched = {u"data/b"_qs};
  // data/b's lines are missing, yet the verdict names only the fetch and no missing file; with the
  // Oxum cleared, no size comparison joins the line.
  whole.Oxum.reset();
  EXPECT_EQ(BagVerdictLine(JudgeBag(whole, {{blVerified, blMissing}, {blVerified, blMissing}, {blVerified}},
                                    {{u"data/a"_qs, 1}})),
            u"BAG: not valid: not complete: 1 file to be fetched fetch.txt names, VELK fetches nothing"_qs);
}

}  // namespace
}  // namespace velk
