/*
 * Checks the built-in language table and the counted texts built from it. The first test checks
 * three things: every key is distinct, only the first entry lacks a Russian text, and the 51st key
 * is sbFiles. Forms looks up the English or Russian text of three keys. VerdictWords bundles four
 * such form sets with a plural rule. The later tests feed these into VerdictPanelText,
 * TrashQuestion, ProgressPanelText and DropTargetsQuestion with a US English locale and compare
 * whole strings, so any change to a table entry shows up here.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <span>

#include "support/qt_print.h"

#include "core/choice_change.h"
#include "core/command_texts.h"
#include "core/status_text.h"
#include "lang/language_table.h"

namespace velk {
namespace {

// Language files name the first 51 keys in their order; later keys come after them.
TEST(LanguageTable, KeysEachOnceTheFirstFiftyOneFirst) {
  const std::span<const TLanguageEntry> all = LanguageTable();
  QSet<QString> keys;
  for (const TLanguageEntry& entry : all) keys.insert(QString::fromLatin1(entry.Key));
  // A repeated key would collapse in the set, so equal sizes show that every key is distinct.
  EXPECT_EQ(keys.size(), qsizetype(all.size()));
  // Index 50 is read below; asserting more than 51 entries keeps that read in range and shows that
  // later keys exist.
  ASSERT_GT(LanguageTable().size(), 51u);
  EXPECT_EQ(QString::fromLatin1(LanguageTable().front().Key), u"miVelkLng");
  // The loop below starts at index 1 because this first entry is the one whose Russian text is
  // null.
  EXPECT_EQ(LanguageTable().front().Russian, nullptr);
  EXPECT_EQ(QString::fromLatin1(LanguageTable()[50].Key), u"sbFiles");
  for (size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i].Russian, nullptr) << all[i].Key;
}

// The three forms of a counted text by its keys, in English or the built-in Russian.
TPluralText Forms(const char* one, const char* few, const char* many, bool russian) {
  // A linear search by key; a missing key records a failure and yields an empty string instead of
  // stopping, so the other texts are still checked.
  const auto text = [russian](const char* key) {
    for (const TLanguageEntry& entry : LanguageTable())
      if (qstrcmp(entry.Key, key) == 0) return QString::fromUtf16(russian ? entry.Russian : entry.English);
    ADD_FAILURE() << "no key " << key;
    return QString();
  };
  return {text(one), text(few), text(many)};
}

TStatusWords VerdictWords(bool russian) {
  TStatusWords words;
  words.Verified = Forms("sbVerifiedFile", "sbVerifiedFilesFew", "sbVerifiedFiles", russian);
  words.Failed = Forms("sbFailedFile", "sbFailedFilesFew", "sbFailedFiles", russian);
  words.Unreadable = Forms("sbUnreadFile", "sbUnreadFilesFew", "sbUnreadFiles", russian);
  words.New = Forms("sbNewFile", "sbNewFilesFew", "sbNewFiles", russian);
  // The rule picks which of the three forms a count takes. In the Russian cases below, 1, 21 and
  // 101 take the first form, 2, 3, 4 and 22 the second, and 5, 11, 14 and 15 the third.
  words.Rule = russian ? prEastSlavic : prOneOther;
  return words;
}

TEST(LanguageTable, TheVerdictAndTheTrashCountReadInEachForm) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // The words are rebuilt from the table on each call, so the verdict text is exactly what the
  // table holds.
  const auto verdict = [&](const TVerdictCounts& counts, bool russian) {
    return VerdictPanelText(VerdictParts(counts, VerdictWords(russian), us));
  };
  EXPECT_EQ(verdict({.Verified = 5, .Failed = 1, .Unreadable = 1}, false), u"5 verified, 1 failed, 1 could not be read");
  EXPECT_EQ(verdict({.Verified = 1, .Failed = 3, .Unreadable = 5}, true),
            u"проверен 1 файл, не совпали 3 файла, не удалось прочитать 5 файлов");
  // Here 21 ends in 1 and takes "файл", 11 is a teen and takes "файлов", and 22 ends in 2 and
  // takes "файла"; the verb agrees with the same form, "не совпало" against "не совпали" above.
  EXPECT_EQ(verdict({.Verified = 21, .Failed = 11, .Unreadable = 22}, true),
            u"проверен 21 файл, не совпало 11 файлов, не удалось прочитать 22 файла");
  // Unreadable and New are zero, so their parts are left out. 101 ends in 01 but not in 11, so it
  // takes the singular form.
  EXPECT_EQ(verdict({.Verified = 14, .Failed = 101}, true), u"проверено 14 файлов, не совпал 101 файл");
  // Files the list does not name come last.
  EXPECT_EQ(verdict({.Verified = 2, .Unreadable = 1, .New = 4}, false), u"2 verified, 1 could not be read, 4 new");
  EXPECT_EQ(verdict({.New = 1}, false), u"1 new");
  EXPECT_EQ(verdict({.Verified = 2, .New = 4}, true), u"проверены 2 файла, 4 новых файла");
  EXPECT_EQ(verdict({.New = 21}, true), u"21 новый файл");
  EXPECT_EQ(verdict({.New = 15}, true), u"15 новых файлов");

  // With 11 paths the last line reads "and 1 more", and with 13 it reads "and 3 more", so ten
  // paths are named and the rest are counted.
  QStringList eleven(11, u"/a/b"_qs);
  const auto more = [&](qsizetype count, bool russian) {
    // resize pads with another path or shrinks the shared list, so each call sets the total count
    // whatever the last call left.
    eleven.resize(count, u"/a/c"_qs);
    const QString question = TrashQuestion(eleven, {}, Forms("dlgMoreFile", "dlgMoreFilesFew", "dlgMoreFiles", russian),
                                           russian ? prEastSlavic : prOneOther, us);
    // section with -1 keeps the text after the last newline, which is the line counting the
    // unnamed files.
    return question.section(u'\n', -1);
  };
  EXPECT_EQ(more(11, false), u"\u2026 and 1 more");
  EXPECT_EQ(more(13, false), u"\u2026 and 3 more");
  EXPECT_EQ(more(11, true), u"\u2026 и ещё 1 файл");
  EXPECT_EQ(more(14, true), u"\u2026 и ещё 4 файла");
  EXPECT_EQ(more(25, true), u"\u2026 и ещё 15 файлов");
  const auto question = [&](qsizetype count, bool russian) {
    eleven.resize(count, u"/a/c"_qs);
    // Only the first line, the question itself, is compared, so these calls test the dlgTrash
    // forms alone.
    return TrashQuestion(eleven, {}, MoreFilesForms(), russian ? prEastSlavic : prOneOther, us,
                         Forms("dlgTrashFile", "dlgTrashFilesFew", "dlgTrashFiles", russian))
        .section(u'\n', 0, 0);
  };
  EXPECT_EQ(question(1, false), u"Move 1 file to the trash?");
  // The US locale groups thousands, which gives 1,234.
  EXPECT_EQ(question(1234, false), u"Move 1,234 files to the trash?");
  EXPECT_EQ(question(21, true), u"Переместить 21 файл в корзину?");
  EXPECT_EQ(question(22, true), u"Переместить 22 файла в корзину?");
  EXPECT_EQ(question(11, true), u"Переместить 11 файлов в корзину?");
  // The window's own English forms are the table's.
  const QString seven = question(7, false);
  // TrashQuestion given only the paths uses its own defaults; seven files reach the plural form,
  // where English differs most from one file.
  EXPECT_EQ(seven, TrashQuestion(eleven).section(u'\n', 0, 0));
}

// The run's files done of its files: the form follows the run's count, as "из 21 файла" does.
TEST(LanguageTable, TheRunsFilesReadInEachForm) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // Only the run's count chooses the form; done is printed as a number and has no effect on the
  // word.
  const auto progress = [&](int32_t done, int32_t count, bool russian) {
    TStatusWords words;
    words.RunFiles = Forms("sbRunFile", "sbRunFilesFew", "sbRunFiles", russian);
    words.Rule = russian ? prEastSlavic : prOneOther;
    return ProgressPanelText(done, count, words, us);
  };
  EXPECT_EQ(progress(0, 1, false), u"0 of 1 file");
  EXPECT_EQ(progress(3, 1204, false), u"3 of 1,204 files");
  EXPECT_EQ(progress(2, 21, true), u"2 из 21 файла");
  // 22 gives "файлов" here, where the verdict gave "файла", and 21 gives "файла": the sbRunFile
  // entries hold the forms that follow "из".
  EXPECT_EQ(progress(1, 22, true), u"1 из 22 файлов");
  EXPECT_EQ(progress(21, 25, true), u"21 из 25 файлов");
}

// The question before a change drops Targets, in each form of both languages.
TEST(LanguageTable, TheDropTargetsQuestionReadsInEachForm) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // enHex as the wanted encoding stands for a change to MD4; any other encoding keeps SHA-256 and
  // changes only how the digest is written.
  const auto question = [&](int64_t count, TEncoding encoding, bool russian) {
    // The first set of forms serves a change of algorithm, and the second, the Encoded keys, a
    // change of encoding.
    const TDropTargetsWords words = {Forms("dlgDropTarget", "dlgDropTargetsFew", "dlgDropTargets", russian),
                                     Forms("dlgDropEncodedTarget", "dlgDropEncodedTargetsFew", "dlgDropEncodedTargets", russian)};
    // The "from" choice gives only SHA-256, and the Base64 case reads its encoding back as Hex.
    const TDigestChoice to = encoding == enHex ? TDigestChoice{alMd4} : TDigestChoice{alSha256, encoding};
    return DropTargetsQuestion(count, TDigestChoice{alSha256}, to, words, russian ? prEastSlavic : prOneOther, us);
  };
  EXPECT_EQ(question(1, enHex, false), u"The expected digest of 1 file belongs to SHA-256. Hash with MD4 and drop it?");
  EXPECT_EQ(question(1234, enHex, false),
            u"The expected digests of 1,234 files belong to SHA-256. Hash with MD4 and drop them?");
  // The algorithm is the same on both sides, so the question speaks of the encoding in which the
  // digests are written, not of an algorithm.
  EXPECT_EQ(question(2, enBase64, false),
            u"The expected digests of 2 files are written in Hex. Hash in Base64 and drop them?");
  EXPECT_EQ(question(21, enHex, true), u"Ожидаемая сумма 21 файла относится к SHA-256. Вычислить MD4 и удалить её?");
  EXPECT_EQ(question(3, enHex, true), u"Ожидаемые суммы 3 файлов относятся к SHA-256. Вычислить MD4 и удалить их?");
  EXPECT_EQ(question(5, enBase32, true),
            u"Ожидаемые суммы 5 файлов записаны в кодировке Hex. Вычислить в кодировке Base32 и удалить их?");
  // The window's own English forms are the table's.
  EXPECT_EQ(DropTargetsQuestion(1, TDigestChoice{alSha256}, TDigestChoice{alMd4}), question(1, enHex, false));
}

}  // namespace
}  // namespace velk
