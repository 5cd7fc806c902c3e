/*
 * Checks how a list with no header and no telling name has its algorithm settled by hashing files,
 * and the note shown when a check verified nothing. SettledByDigests takes the decision so far,
 * the rows and the list's folder. It replaces only a decision from the selection in force, hashing
 * the smallest row file within the probe limit, and may fall back to the digest length.
 * NothingVerifiedText names the other algorithms of the digests' length only when files failed,
 * none verified, and all digests share one Hex length.
 */
#include "lists/bare_list.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "core/algorithm_catalogue.h"
#include "engine/digest_probe.h"
#include "support/qt_print.h"
#include "support/temp_files.h"

namespace velk {
namespace {

// The starting decision for most cases: SHA-256 in Hex from the selection in force, with nothing
// yet learnt from the list.
const TListDecision kBareSha256{lsInForce, {alSha256, enHex}};
// These digests match the three bytes "abc" that sub/abc.txt is written with below.
const QString kAbcBlake3 = u"6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85"_qs;
const QString kAbcSha256 = u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_qs;

// Builds rows from UTF-8 names and digest texts, in the order given.
TFileList Rows(std::initializer_list<std::pair<const char*, QString>> lines) {
  TFileList rows;
  for (const auto& [name, digest] : lines) rows.emplace_back(QString::fromUtf8(name), digest);
  return rows;
}

TEST(BareList, TheSmallestFileSettlesTheAlgorithmWhenOneAloneMadeItsDigest) {
  test::TTempFolder dir;
  dir.Write(u"list/sub/abc.txt"_qs, QByteArray("abc"));
  dir.Write(u"list/big.bin"_qs, QByteArray(5000, 'x'));
  dir.Write(u"list/empty"_qs, QByteArray());
  const QString folder = dir.PathOf(u"list/"_qs);
  // More than the probe reads, with the right SHA3-256: it must not be the file that decides.
  const QString huge = dir.PathOf(u"list/huge"_qs);
  {
    QFile file(huge);
    // One byte past kMaxProbeFileBytes, zero-filled by resize; hugeSha3 is its true SHA3-256, so a
    // match could come only from hashing it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kMaxProbeFileBytes + 1));
  }
  const QString hugeSha3 = QString::fromLatin1(
      QCryptographicHash::hash(QByteArray(kMaxProbeFileBytes + 1, '\0'), QCryptographicHash::Sha3_256).toHex());

  struct Case {
    const char* why;
    TListDecision decision;
    TFileList rows;
    TListSource source;
    TDigestChoice selection;
  };
  // In the first case big.bin's all-zero digest matches nothing, but sub/abc.txt is smaller and
  // its upper-case digest matches BLAKE3, so BLAKE3 wins.
  const Case cases[] = {
      {"BLAKE3 digests, relative names read from the list's folder, upper-case hex",
       kBareSha256, Rows({{"big.bin", QString(64, u'0')}, {"sub/abc.txt", kAbcBlake3.toUpper()}}),
       lsDigestMatch, {alBlake3, enHex}},
      {"the match is the selection in force: nothing to say", kBareSha256, Rows({{"sub/abc.txt", kAbcSha256}}),
       lsInForce, {alSha256, enHex}},
      {"a Base64 selection: the Hex digests settle it", {lsInForce, {alSha256, enBase64}},
       Rows({{"sub/abc.txt", kAbcSha256}}), lsDigestMatch, {alSha256, enHex}},
      {"CRC-32 and CRC-32C both give the empty file 00000000: no guess", kBareSha256,
       Rows({{"empty", u"00000000"_qs}, {"sub/abc.txt", u"352441c2"_qs}}), lsInForce, {alSha256, enHex}},
      {"no algorithm made the smallest file's digest", kBareSha256,
       Rows({{"sub/abc.txt", QString(64, u'1')}, {"big.bin", kAbcBlake3}}), lsInForce, {alSha256, enHex}},
      {"no match, but the length still names SHA-512", kBareSha256, Rows({{"sub/abc.txt", QString(128, u'2')}}),
       lsDigestLength, {alSha512, enHex}},
      {"missing and unreadable names are passed over", kBareSha256,
       Rows({{"missing", QString(64, u'3')}, {"sub", QString(64, u'3')}, {"sub/abc.txt", kAbcBlake3}}),
       lsDigestMatch, {alBlake3, enHex}},
      {"a file larger than the probe reads is not hashed", kBareSha256, Rows({{"huge", hugeSha3}}), lsInForce,
       {alSha256, enHex}},
      {"an absolute name", kBareSha256, Rows({{"/nowhere", QString(64, u'4')}}), lsInForce, {alSha256, enHex}},
      {"the header stands", {lsHeader, {alSha256, enHex}}, Rows({{"sub/abc.txt", kAbcBlake3}}), lsHeader,
       {alSha256, enHex}},
      {"the name stands", {lsExtension, {alSha256, enHex}}, Rows({{"sub/abc.txt", kAbcBlake3}}), lsExtension,
       {alSha256, enHex}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TListDecision d = SettledByDigests(c.decision, c.rows, folder);
    EXPECT_EQ(d.Source, c.source);
    EXPECT_EQ(d.Selection, c.selection);
    // Only a digest match produces an explaining text; every other source leaves it empty.
    EXPECT_EQ(SettledByDigestsText(d).isEmpty(), c.source != lsDigestMatch);
  }
  TFileList absolute = Rows({{"", kAbcBlake3}});
  absolute[0].Path = dir.PathOf(u"list/sub/abc.txt"_qs);
  // An absolute row path is read as it stands, whatever folder is passed.
  EXPECT_EQ(SettledByDigests(kBareSha256, absolute, u"/elsewhere/"_qs).Source, lsDigestMatch);
  EXPECT_EQ(SettledByDigestsText({lsDigestMatch, {alBlake3, enHex}}), u"Read as BLAKE3: the digests match it");
}

TEST(BareList, ACheckThatVerifiedNothingNamesTheOtherAlgorithmsOfThatLength) {
  // Every row is named "f", so only the states and the digest lengths decide the text.
  auto checked = [](std::initializer_list<std::pair<int, QString>> rows) {
    TFileList list;
    for (const auto& [state, digest] : rows) {
      list.emplace_back(u"f"_qs, digest);
      list.back().State = TFileState(state);
    }
    return list;
  };
  const QString d64(64, u'a'), d8(8, u'b'), d128(128, u'c');
  struct Case {
    const char* why;
    TListDecision decision;
    TFileList rows;
    const char* text;
  };
  // A note needs at least one failed file and none verified, and rows only in error give none. The
  // 64-digit list says "also" and leaves out SHA-256, while 8 digits are not a SHA-256 length and
  // get no "also".
  const Case cases[] = {
      {"every file failed", kBareSha256, checked({{fsFailed, d64}, {fsError, d64}}),
       "no file verified with SHA-256; 64-digit digests are also BLAKE3, SHA3-256, BLAKE2b-256, BLAKE2s-256, "
       "BLAKE2sp, Keccak-256, SHA-512/256, SHAKE128-256, SHAKE256-256"},
      {"a length SHA-256 does not have", kBareSha256, checked({{fsFailed, d8}}),
       "no file verified with SHA-256; 8-digit digests are xxHash-32, Adler-32, CRC-32, CRC-32C"},
      {"the length chose SHA-512", {lsDigestLength, {alSha512, enHex}}, checked({{fsFailed, d128}}),
       "no file verified with SHA-512; 128-digit digests are also BLAKE2b-512, BLAKE2bp, Keccak-512, SHA3-512, "
       "SHAKE128-512, SHAKE256-512, Whirlpool"},
      {"one file verified", kBareSha256, checked({{fsFailed, d64}, {fsVerified, d64}}), ""},
      {"nothing was hashed: the files are missing", kBareSha256, checked({{fsError, d64}}), ""},
      {"two lengths", kBareSha256, checked({{fsFailed, d64}, {fsFailed, d8}}), ""},
      {"not Hex", kBareSha256, checked({{fsFailed, QString(63, u'a') + u'='}}), ""},
      {"the header chose the algorithm", {lsHeader, {alSha256, enHex}}, checked({{fsFailed, d64}}), ""},
      {"the digests chose it", {lsDigestMatch, {alBlake3, enHex}}, checked({{fsFailed, d64}}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(NothingVerifiedText(c.decision, c.rows), QString::fromUtf8(c.text));
  }
}

}  // namespace
}  // namespace velk
