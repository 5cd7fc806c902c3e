#include "core/digest_cell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/encode_digest.h"
#include "core/file_columns.h"
#include "core/file_list_sort.h"
#include "core/text_compare.h"

namespace velk {
namespace {

std::vector<uint8_t> RandomBytes(std::mt19937& random, size_t n) {
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) b = uint8_t(random());
  return bytes;
}

// The text a run writes today: the encoder's upper case, lowered where asked and it applies.
QString Written(const std::vector<uint8_t>& bytes, TDigestForm form) {
  QString text;
  EncodeDigest(text, form.Encoding, bytes.data(), bytes.size());
  const bool caseApplies = form.Encoding == enHex || form.Encoding == enBase32;
  return form.Lowercase && caseApplies ? AsciiLowerCase(text) : text;
}

// Every encoding and letter case, at lengths around each encoding's group and around the
// 32 bytes held in the row itself.
TEST(DigestCell, BytesAreWrittenAsTheRunWritesThemAndReadBackTheSame) {
  std::mt19937 random(7);
  for (int e = 0; e < kEncodingCount; ++e) {
    for (const bool lower : {false, true}) {
      for (const size_t n : {1, 2, 3, 4, 5, 6, 16, 20, 31, 32, 33, 48, 64}) {
        const TDigestForm form{TEncoding(e), lower};
        SCOPED_TRACE(testing::Message() << "encoding " << e << (lower ? ", lower" : ", upper") << ", " << n << " bytes");
        const std::vector<uint8_t> bytes = RandomBytes(random, n);
        const QString text = Written(bytes, form);
        const TDigestCell cell = TDigestCell::OfBytes(bytes.data(), n, form);
        EXPECT_TRUE(cell.HoldsBytes());
        EXPECT_EQ(cell.Text(), text);
        QString scratch;
        EXPECT_EQ(cell.View(scratch), text);
        QString appended = u"x"_qs;
        cell.AppendTo(appended);
        EXPECT_EQ(appended, u"x"_qs + text);

        // A target read from a list: kept as bytes, in whichever encoding writes it back.
        const TDigestCell read = TDigestCell::OfText(text);
        EXPECT_TRUE(read.HoldsBytes());
        EXPECT_EQ(read.Text(), text);
        EXPECT_TRUE(read == cell);
        EXPECT_TRUE(SameDigestText(read, cell, false));
        EXPECT_EQ(CompareDigestCells(read, cell), 0);
      }
    }
  }
}

// Each kind of cell copied, moved and assigned over each other kind keeps its text, and the
// copied-from cell keeps its own: a text, a digest in the row, and one past the row's 32 bytes.
TEST(DigestCell, CopiesMovesAndAssignmentsKeepEveryKindsText) {
  std::mt19937 random(7);
  const std::vector<uint8_t> inRow = RandomBytes(random, 20), pastRow = RandomBytes(random, 64);
  const TDigestCell kinds[] = {TDigestCell(u"File not found"_qs), TDigestCell::OfBytes(inRow.data(), inRow.size(), {}),
                               TDigestCell::OfBytes(pastRow.data(), pastRow.size(), {enBase64, false}), TDigestCell()};
  for (const TDigestCell& from : kinds) {
    const QString text = from.Text();
    SCOPED_TRACE(text.toStdString());
    TDigestCell copied(from);
    EXPECT_EQ(copied.Text(), text);
    TDigestCell moved(std::move(copied));
    EXPECT_EQ(moved.Text(), text);
    for (const TDigestCell& over : kinds) {
      TDigestCell target(over);
      target = from;
      EXPECT_EQ(target.Text(), text);
      TDigestCell other(over);
      other = std::move(target);
      EXPECT_EQ(other.Text(), text);
      other = static_cast<const TDigestCell&>(other);
      EXPECT_EQ(other.Text(), text);
    }
    EXPECT_EQ(from.Text(), text);
  }
}

TEST(DigestCell, TextsThatWouldNotBeWrittenBackTheSameStayText) {
  const QString texts[] = {
      u"MZXW6==="_qs,                   // Base32 padded: no run writes it
      u"ABCD-EF+01"_qs,                 // two Base64 alphabets
      u"ABC"_qs,                        // an odd number of hex digits
      u"QR=="_qs,                       // Base64 with bits set past the last byte
      u"QQ="_qs,                        // Base64 padded short
      u"0123456789abcdef 0123"_qs,      // a blank inside
      u"Permission denied"_qs,          // an error message
      u"7.99865"_qs,                    // a measure
      u"SHA512:"_qs + QString(128, u'a'),  // a tagged target
      u"\u00e9\u00e9"_qs,               // beyond ASCII
      QString(400, u'A'),               // longer than any digest
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const TDigestCell cell = TDigestCell::OfText(text);
    EXPECT_FALSE(cell.HoldsBytes());
    EXPECT_EQ(cell.Text(), text);
  }
  // Mixed case is no Hex a run writes, but it is Base64, which gives back the same text.
  EXPECT_EQ(TDigestCell::OfText(u"aBcDeF0123456789").Text(), u"aBcDeF0123456789");
  EXPECT_TRUE(TDigestCell::OfText(QString()).IsEmpty());
  EXPECT_FALSE(TDigestCell::OfText(u"00"_qs).IsEmpty());
}

// Equal texts are equal cells, however each is held; letter case counts unless ignored.
TEST(DigestCell, ComparisonsAreThoseOfTheTexts) {
  const uint8_t bytes[] = {0xCB, 0xF4, 0x39, 0x26};
  const uint8_t digits[] = {0x12, 0x34};
  const TDigestCell upper = TDigestCell::OfBytes(bytes, 4, {enHex, false});
  const TDigestCell lower = TDigestCell::OfBytes(bytes, 4, {enHex, true});
  const TDigestCell text(u"CBF43926"_qs);
  EXPECT_TRUE(upper == text);
  EXPECT_FALSE(upper == lower);
  EXPECT_TRUE(SameDigestText(upper, lower, true));
  EXPECT_FALSE(SameDigestText(upper, lower, false));
  EXPECT_TRUE(SameDigestText(lower, TDigestCell(u"CbF43926"_qs), true));
  // Digits alone read the same in either case.
  EXPECT_TRUE(TDigestCell::OfBytes(digits, 2, {enHex, false}) == TDigestCell::OfBytes(digits, 2, {enHex, true}));
  EXPECT_TRUE(SameDigestText(TDigestCell::OfBytes(digits, 2, {enHex, true}), TDigestCell(u"1234"_qs), false));
  EXPECT_LT(CompareDigestCells(TDigestCell::OfBytes(digits, 2, {enHex, false}), upper), 0);  // shorter first
  EXPECT_GT(CompareDigestCells(upper, TDigestCell(u"CBF43925"_qs)), 0);
  // Base64url texts equal but for letter case hold other bytes, and still match where case is ignored.
  const TDigestCell mixed = TDigestCell::OfText(u"70bBCa_9"), capitals = TDigestCell::OfText(u"70BBCA_9");
  ASSERT_TRUE(mixed.HoldsBytes() && capitals.HoldsBytes());
  EXPECT_TRUE(SameDigestText(mixed, capitals, true));
  EXPECT_FALSE(SameDigestText(mixed, capitals, false));
}

TEST(DigestCell, LetterCaseIsRewrittenAsInTheText) {
  const uint8_t bytes[] = {0xCB, 0xF4, 0x39, 0x26, 0xAA};
  TDigestCell hex = TDigestCell::OfBytes(bytes, 5, {enHex, false});
  hex.SetLetterCase(false);
  EXPECT_EQ(hex.Text(), u"cbf43926aa");
  EXPECT_TRUE(hex.HoldsBytes());
  hex.SetLetterCase(true);
  EXPECT_EQ(hex.Text(), u"CBF43926AA");
  TDigestCell base32 = TDigestCell::OfBytes(bytes, 5, {enBase32, false});
  const QString base32Text = base32.Text();
  base32.SetLetterCase(false);
  EXPECT_EQ(base32.Text(), AsciiLowerCase(base32Text));
  // In Base64 the case is part of the digest: the rewritten text is another one, kept as text.
  TDigestCell base64 = TDigestCell::OfBytes(bytes, 5, {enBase64, false});
  const QString base64Text = base64.Text();
  base64.SetLetterCase(true);
  EXPECT_EQ(base64.Text(), base64Text.toUpper());
  TDigestCell message(u"Permission denied"_qs);
  message.SetLetterCase(true);
  EXPECT_EQ(message.Text(), u"PERMISSION DENIED");
}

// Sorting by the Digest column gives the order of the texts, also where the encoding's
// alphabet is not in ASCII order (Base64 and Base32 put letters before digits).
TEST(DigestCell, DigestColumnSortsInTheTextsOrder) {
  std::mt19937 random(11);
  for (const TDigestForm form : {TDigestForm{enBase64, false}, TDigestForm{enBase32, true}, TDigestForm{enHex, true}}) {
    SCOPED_TRACE(int(form.Encoding));
    TFileList asBytes, asText;
    for (int i = 0; i < 600; ++i) {
      // Few distinct leading bytes, so many rows share a start and the slices run out.
      std::vector<uint8_t> bytes = RandomBytes(random, i % 7 == 0 ? 20 : 32);
      bytes[0] = uint8_t(random() % 3);
      if (i % 5 == 0) bytes[1] = 0;
      TFileEntry& a = asBytes.emplace_back(QString::number(i));
      a.Digest = TDigestCell::OfBytes(bytes.data(), bytes.size(), form);
      a.State = i % 11 == 0 ? fsFailed : fsVerified;
      if (i % 13 == 0) {
        a.Digest = u"Permission denied"_qs;
        a.State = fsError;
      }
      TFileEntry& t = asText.emplace_back(a.Path);
      t.Digest = a.Digest.Text();
      t.State = a.State;
    }
    for (const bool descending : {false, true}) {
      SortFileList(asBytes, lcDigest, descending);
      SortFileList(asText, lcDigest, descending);
      for (size_t i = 0; i < asBytes.size(); ++i) ASSERT_EQ(asBytes[i].Path, asText[i].Path) << "row " << i;
    }
  }
}

}  // namespace
}  // namespace velk
