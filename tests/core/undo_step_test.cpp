#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/qt_print.h"

#include "core/undo_step.h"

namespace velk {
namespace {

// Rows that differ in every field a run or a check fills in.
TFileList Rows(int n) {
  TFileList rows;
  for (int i = 0; i < n; ++i) {
    TFileEntry& r = rows.emplace_back(u"/d/"_qs + QString::number(i), i % 2 ? u"T"_qs + QString::number(i) : QString());
    r.FindName();
    r.Digest = u"D"_qs + QString::number(i % 5);
    r.FileType = u"Type"_qs;
    r.Size = i * 3 - 1;
    r.Modified = uint64_t(i) * 10000000;
    r.State = TFileState(i % 4);
    r.DupGroup = i % 7 == 0 ? -1 : i - 1;
  }
  return rows;
}

void ExpectSame(const TFileList& rows, const TFileList& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TFileEntry &a = rows[i], &b = expected[i];
    EXPECT_TRUE(a.Path == b.Path && a.NameStart == b.NameStart && a.Digest.Text() == b.Digest.Text() && a.Target.Text() == b.Target.Text() &&
                a.FileType == b.FileType && a.Size == b.Size && a.Modified == b.Modified && a.State == b.State &&
                a.DupGroup == b.DupGroup)
        << "row " << i << " is " << a.Path.toStdString() << ", expected " << b.Path.toStdString();
  }
}

TEST(UndoStep, RemovedRunsComeBackInTheirPlaces) {
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const int n = 1 + int(random() % 50);
    const TFileList before = Rows(n);
    TFileList rows = before;
    TRowRanges picked;
    for (int i = 0; i < n; ++i)
      if (random() % 3 == 0) picked.push_back({i, i});
    if (round == 0) picked = {{0, n - 1}};  // every row
    const TRowRanges ranges = NormalizedRanges(picked);
    const TViewPlace view{ranges, int32_t(random() % uint32_t(n))};

    TUndoStep undo;
    undo.Remove(rows, ranges, view);
    EXPECT_EQ(int64_t(rows.size()), n - RowCount(ranges));
    EXPECT_EQ(undo.RowsHeld(), RowCount(ranges));
    EXPECT_EQ(undo.Kind(), ranges.empty() ? ukNone : ukRemove);
    const std::optional<TViewPlace> back = undo.TakeBack(rows);
    ExpectSame(rows, before);
    if (!ranges.empty()) {
      EXPECT_EQ(back, view);
    }
    EXPECT_EQ(undo.Kind(), ukNone);
    EXPECT_EQ(undo.TakeBack(rows), std::nullopt);  // once
    ExpectSame(rows, before);
  }
}

// A million cleared rows are held, not copied: their texts come back in the same storage.
TEST(UndoStep, ClearAllHoldsTheRowsThemselves) {
  const TFileList before = Rows(9);
  TFileList rows = before;
  const QChar* firstPath = rows[0].Path.constData();
  TUndoStep undo;
  undo.ClearAll(rows, {{{2, 3}}, 4});
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(undo.RowsHeld(), 9);
  undo.ClearAll(rows, {});  // an empty list cleared again keeps the step
  EXPECT_EQ(undo.RowsHeld(), 9);

  TFileList added = Rows(1);  // the list changed since: nothing comes back
  EXPECT_EQ(undo.TakeBack(added), std::nullopt);
  EXPECT_EQ(added.size(), 1u);

  EXPECT_EQ(undo.TakeBack(rows), (TViewPlace{{{2, 3}}, 4}));
  ExpectSame(rows, before);
  EXPECT_EQ(rows[0].Path.constData(), firstPath);
  EXPECT_EQ(undo.RowsHeld(), 0);
}

TEST(UndoStep, APastedTargetGoesBackOnItsOwnRow) {
  const TFileList before = Rows(4);
  TFileList rows = before;
  TUndoStep undo;
  undo.PasteTarget(rows, 2, {{{2, 2}}, 0});
  rows[2].Target = u"PASTED"_qs;
  rows[2].State = fsVerified;
  EXPECT_EQ(undo.TakeBack(rows), (TViewPlace{{{2, 2}}, 0}));
  ExpectSame(rows, before);

  // Another row at the index (the list was sorted since) is left alone.
  undo.PasteTarget(rows, 2, {});
  std::swap(rows[2], rows[3]);
  const TFileList sorted = rows;
  EXPECT_EQ(undo.TakeBack(rows), std::nullopt);
  ExpectSame(rows, sorted);
}

// A change of algorithm holds every row as it was; its run rewrites them in place and may sort
// them, and Undo gives the rows back in their own order with the choice they were checked with.
TEST(UndoStep, AChangeOfAlgorithmGivesBackEveryRowAndTheChoice) {
  const TFileList before = Rows(5);
  TFileList rows = before;
  TUndoStep undo;
  undo.ChangeChoice(rows, {alMd5, enBase64}, {{{1, 2}}, 1});
  EXPECT_EQ(undo.RowsHeld(), 5);
  for (TFileEntry& r : rows) {
    r.Target = {};
    r.Digest = u"NEW"_qs;
    r.State = fsNone;
  }
  std::reverse(rows.begin(), rows.end());
  EXPECT_EQ(undo.ChoiceBefore(), (TDigestChoice{alMd5, enBase64}));
  EXPECT_EQ(undo.TakeBack(rows), (TViewPlace{{{1, 2}}, 1}));
  ExpectSame(rows, before);

  // A list of another length is no longer the one the step was taken on.
  undo.ChangeChoice(rows, {}, {});
  rows.pop_back();
  EXPECT_EQ(undo.TakeBack(rows), std::nullopt);
  EXPECT_EQ(rows.size(), 4u);
}

// A new step replaces the one before; a load or a run forgets it with its rows.
TEST(UndoStep, OneStepAtATime) {
  TFileList rows = Rows(6);
  TUndoStep undo;
  undo.Remove(rows, {{0, 1}}, {});
  undo.PasteTarget(rows, 0, {});
  EXPECT_EQ(undo.Kind(), ukTarget);
  EXPECT_EQ(undo.RowsHeld(), 0);
  EXPECT_TRUE(undo.TakeBack(rows));
  EXPECT_EQ(rows.size(), 4u);  // the removed rows are gone for good

  undo.ClearAll(rows, {});
  undo.Forget();
  EXPECT_EQ(undo.Kind(), ukNone);
  EXPECT_EQ(undo.RowsHeld(), 0);
  EXPECT_EQ(undo.TakeBack(rows), std::nullopt);
  EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace velk
