#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "core/checked_list.h"
#include "core/duplicates.h"
#include "core/path_shortening.h"
#include "core/status_text.h"

namespace velk {
namespace {

TFileEntry Row(const char* path, const char* digest, int64_t size, TFileState state = fsNone) {
  TFileEntry r{QString::fromLatin1(path)};
  r.Digest = QString::fromLatin1(digest);
  r.Size = size;
  r.State = state;
  return r;
}

TEST(Duplicates, RunsOfNeighboursAndTheTotal) {
  TFileList rows;
  rows.push_back(Row("/a", "AA", 10));
  rows.push_back(Row("/b", "AA", 10));
  rows.push_back(Row("/c", "AA", 10));          // three in a run
  rows.push_back(Row("/d", "AA", 11));          // other size
  rows.push_back(Row("/e", "BB", 5));
  rows.push_back(Row("/e", "BB", 5));           // the same path twice
  rows.push_back(Row("/f", "bb", 5));           // digests compare with case
  rows.push_back(Row("/g", "CC", -1));          // unknown size adds nothing
  rows.push_back(Row("/h", "CC", -1));
  rows.push_back(Row("/i", "msg", 0, fsError));
  rows.push_back(Row("/j", "msg", 0, fsError)); // error rows never join
  rows.push_back(Row("/E", "BB", 5));
  rows.push_back(Row("/e2", "BB", 5));

  EXPECT_EQ(UpdateTotalsAndDuplicates(rows), 10 + 10 + 10 + 11 + 5 + 5 + 5 + 5 + 5);
  const std::vector<int32_t> groups = {0, 0, 0, -1, -1, -1, -1, 7, 7, -1, -1, 11, 11};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].DupGroup, groups[i]) << i;

  TFileList empty;
  EXPECT_EQ(UpdateTotalsAndDuplicates(empty), 0);
}

// Saving over the checked list loses the reference of failed rows (their new digest replaces
// it) and of unreadable ones (they become comments); verified and unchecked rows keep theirs.
TEST(CheckedList, RowsLosingTheirReference) {
  TFileList rows;
  for (TFileState state : {fsNone, fsVerified, fsFailed, fsError, fsFailed}) rows.emplace_back(u"f"_qs).State = state;
  EXPECT_EQ(RowsLosingTheirReference(rows), 3);
  EXPECT_EQ(RowsLosingTheirReference({}), 0);
  EXPECT_EQ(ReplaceCheckedListQuestion(3),
            u"3 files failed. Replace the list they were checked against with their new digests?");
}

TEST(StatusText, Panels) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const TStatusWords words;
  EXPECT_EQ(SelectionPanelText(0, 0, words, us), QString());
  EXPECT_EQ(SelectionPanelText(1, 1536, words, us), u"Selected 1 file, 1.50 KB");
  EXPECT_EQ(SelectionPanelText(2, 1572864, words, us), u"Selected 2 files, 1.50 MB");
  EXPECT_EQ(ListPanelText(0, 0, words, us), QString());
  EXPECT_EQ(ListPanelText(1204, 3768871403LL, words, us), u"Total 1,204 files, 3.51 GB");
  TStatusWords russian;
  russian.Total = QStringLiteral("Всего:");
  russian.Files = {u"файл"_qs, u"файла"_qs, u"файлов"_qs};
  russian.Rule = prEastSlavic;
  const std::pair<int64_t, const char16_t*> counts[] = {{1, u"Всего: 1 файл, 3 bytes"},
                                                        {3, u"Всего: 3 файла, 3 bytes"},
                                                        {5, u"Всего: 5 файлов, 3 bytes"},
                                                        {13, u"Всего: 13 файлов, 3 bytes"},
                                                        {1021, u"Всего: 1,021 файл, 3 bytes"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(ListPanelText(count, 3, russian, us), text);
  EXPECT_EQ(ProgressPanelText(0, 0), u"0%");
  EXPECT_EQ(ProgressPanelText(2, 3), u"66%");
  EXPECT_EQ(ProgressPanelText(3, 3), u"100%");
}

TEST(PathShortening, FoldersGiveWayOneAtATime) {
  const QString path = QStringLiteral("/home/u/a/b/file");
  const QStringList steps = {u"/home/u/a/b/file"_qs, u"/.../u/a/b/file"_qs, u"/.../a/b/file"_qs,
                             u"/.../b/file"_qs,      u"/.../file"_qs,       u".../file"_qs,
                             u"file"_qs};
  for (qsizetype i = 0; i < steps.size(); ++i) {
    // The steps grow shorter, so a width of the i-th step's length stops exactly there.
    const qsizetype width = steps[i].size();
    EXPECT_EQ(ShortenPath(path, [&](const QString& t) { return t.size() <= width; }), steps[i]);
  }
  const QString relative = ShortenPath(u"abc/def/file"_qs, [](const QString& t) { return t.size() <= 10; });
  EXPECT_EQ(relative, u".../file"_qs);
  EXPECT_EQ(ShortenPath(u"/verylongname"_qs, [](const QString&) { return false; }), u"verylongname"_qs);
}

// A path of megabytes is never measured whole: the folders that could never fit go at once.
TEST(PathShortening, HugePathsAreMeasuredInBoundedPieces) {
  const QString folders = u"/d"_qs.repeated(1 << 20);
  qsizetype longestMeasured = 0;
  const auto fits = [&](const QString& t) {
    longestMeasured = std::max(longestMeasured, t.size());
    return t.size() <= 40;
  };
  EXPECT_EQ(ShortenPath(folders + u"/file"_qs, fits), u"/.../"_qs + u"d/"_qs.repeated(15) + u"file"_qs);
  EXPECT_LE(longestMeasured, 4096 + 5);
  EXPECT_EQ(ShortenPath(u"/x/"_qs + QString(100000, u'n'), fits).size(), 4096 + 1);  // the name cut, with an ellipsis
}

}  // namespace
}  // namespace velk
