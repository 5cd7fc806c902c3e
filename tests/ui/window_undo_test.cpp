#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHeaderView>
#include <functional>

#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::Row;
using test::SelectedRows;
using test::SelectRows;
using test::WaitForRun;

// Each row as one line: what a run found and what it was checked against.
QStringList Described(const TFileList& rows) {
  QStringList lines;
  for (const TFileEntry& r : rows)
    lines << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(r.Path, r.Digest.Text(), r.Target.Text()).arg(r.State).arg(r.Size).arg(r.DupGroup);
  return lines;
}

// Rows of every state, some with a Target, and duplicate runs among them.
TFileList MixedRows(int count) {
  TFileList rows;
  for (int i = 0; i < count; ++i) {
    const TFileState state = TFileState(i % 4);
    TFileEntry r = Row(QStringLiteral("/m/r%1").arg(i, 3, 10, QChar(u'0')), state, i % 7,
                       QStringLiteral("D%1").arg(i % 50).toLatin1().constData());
    if (state == fsVerified) r.Target = r.Digest.Text();
    if (state == fsFailed) r.Target = u"X"_qs;
    rows.push_back(std::move(r));
  }
  return rows;
}

int TopRow(const TfrmMainProbe& p) { return p.ListView()->indexAt(QPoint(0, 0)).row(); }

void SetClipboardText(const QString& text) {
  QApplication::clipboard()->setText(text);
  QCoreApplication::processEvents();
}

TEST(WindowUndo, ClearAllComesBackWithResultsSelectionScrollAndSort) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.ShowRows(MixedRows(200));
  window->ListViewColumnClick(lcSize);
  window->ListViewColumnClick(lcSize);  // descending
  SelectRows(*window, {5, 6, 90});
  p.ListView()->scrollTo(p.Model().index(80, 0), QAbstractItemView::PositionAtTop);
  ASSERT_EQ(TopRow(p), 80);
  const QStringList before = Described(p.Rows());
  const QStringList panels = {p.StatusPanelText(0), p.StatusPanelText(1), p.VerdictPanelText()};
  EXPECT_FALSE(p.Action(miUndo)->isEnabled());

  p.Action(miClearAll)->trigger();
  QCoreApplication::processEvents();  // the empty list laid out, its scroll position gone
  ASSERT_TRUE(p.Rows().empty());
  ASSERT_EQ(TopRow(p), -1);
  EXPECT_TRUE(p.Action(miUndo)->isEnabled());
  window->miClearAllClick();  // an empty list: the step stays
  EXPECT_TRUE(p.Action(miUndo)->isEnabled());

  p.Action(miUndo)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(Described(p.Rows()), before);
  EXPECT_EQ(p.SettledRows(), 200);
  EXPECT_EQ(p.Model().rowCount(), 200);
  EXPECT_EQ(SelectedRows(*window), (std::vector<int>{5, 6, 90}));
  EXPECT_EQ(TopRow(p), 80);
  EXPECT_EQ(p.SortColumn(), lcSize);
  EXPECT_TRUE(p.SortDescending());
  EXPECT_EQ((QStringList{p.StatusPanelText(0), p.StatusPanelText(1), p.VerdictPanelText()}), panels);
  EXPECT_TRUE(p.VerdictPanelShown());

  // Once: a second Undo has nothing to take back and changes nothing.
  EXPECT_FALSE(p.Action(miUndo)->isEnabled());
  window->miUndoClick();
  EXPECT_EQ(Described(p.Rows()), before);
  EXPECT_EQ(SelectedRows(*window), (std::vector<int>{5, 6, 90}));
}

TEST(WindowUndo, ClearAllOfAnUnsortedListComesBackWithoutAnArrow) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.ShowRows(MixedRows(20));
  p.Action(miClearAll)->trigger();
  window->ListViewColumnClick(lcName);  // on the empty list: nothing to sort, the step stays
  ASSERT_TRUE(p.Action(miUndo)->isEnabled());
  p.Action(miUndo)->trigger();
  EXPECT_EQ(p.Rows().size(), 20u);
  EXPECT_EQ(p.SortColumn(), -1);
  EXPECT_FALSE(p.ListView()->header()->isSortIndicatorShown());
}

// The list the rows were checked against comes back with them: its note in the status bar
// and the name Save As proposes.
TEST(WindowUndo, ClearAllOfALoadedListGivesBackTheList) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const QByteArray md5 = QCryptographicHash::hash("123456789", QCryptographicHash::Md5).toHex();
  const QString list = dir.Write(u"sums.md5"_qs, md5 + "  a.txt\nPGP\n");
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->List = list;
  window->miLoadListClick();
  WaitForRun(*window);
  const QString listPanel = p.StatusPanelText(1);
  ASSERT_TRUE(listPanel.endsWith(u"; 1 line is not a checksum line")) << listPanel.toStdString();
  const QString proposed = p.SaveProposal().FileName;
  ASSERT_EQ(proposed, u"sums.md5");

  window->miClearAllClick();
  EXPECT_NE(p.SaveProposal().FileName, proposed);
  window->miUndoClick();
  EXPECT_EQ(p.StatusPanelText(1), listPanel);
  EXPECT_EQ(p.SaveProposal().FileName, proposed);
  ASSERT_EQ(p.Rows().size(), 1u);
  EXPECT_EQ(p.Rows()[0].State, fsVerified);
}

TEST(WindowUndo, RemoveOfSeparateRunsComesBackInPlace) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.ShowRows(MixedRows(10));
  const QStringList before = Described(p.Rows());
  SelectRows(*window, {1, 2, 6, 7});
  window->miRemoveClick();
  ASSERT_EQ(p.Rows().size(), 6u);
  EXPECT_EQ(p.StatusPanelText(1), u"Total 6 files, 15 bytes");

  window->miUndoClick();
  EXPECT_EQ(Described(p.Rows()), before);
  EXPECT_EQ(SelectedRows(*window), (std::vector<int>{1, 2, 6, 7}));
  EXPECT_EQ(p.StatusPanelText(1), u"Total 10 files, 24 bytes");
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 4 files, 9 bytes");

  // Removing every row is a Clear All, which comes back the same way.
  window->miSelectAllClick();
  window->miRemoveClick();
  ASSERT_TRUE(p.Rows().empty());
  window->miUndoClick();
  EXPECT_EQ(Described(p.Rows()), before);
  EXPECT_EQ(p.SelectedCount(), 10);
}

TEST(WindowUndo, APastedTargetGivesBackTheOneBefore) {
  test::TTwoFiles f;
  TfrmMain& w = *f.W.Window;
  SetClipboardText(u"cbf43926"_qs);
  f.Select({0});
  w.miPasteClick();
  ASSERT_EQ(f.P.Rows()[0].State, fsVerified);
  SetClipboardText(u"00000000"_qs);
  w.miPasteClick();
  ASSERT_EQ(f.P.Rows()[0].State, fsFailed);
  EXPECT_EQ(f.P.VerdictPanelText(), u"1 failed");
  EXPECT_TRUE(f.P.Action(miUndo)->isEnabled());

  w.miUndoClick();
  EXPECT_EQ(f.P.Rows()[0].Target.Text(), u"cbf43926");
  EXPECT_EQ(f.P.Rows()[0].State, fsVerified);
  EXPECT_EQ(f.P.VerdictPanelText(), u"1 verified");
  EXPECT_EQ(SelectedRows(w), std::vector<int>{0});
  // The step of the first paste was replaced by the second: nothing more to take back.
  EXPECT_FALSE(f.P.Action(miUndo)->isEnabled());
}

// The trash as the test's own folder for as long as it lives.
struct TTrashHere {
  QByteArray Saved = qgetenv("XDG_DATA_HOME");
  explicit TTrashHere(const test::TTempFolder& dir) { qputenv("XDG_DATA_HOME", dir.PathOf(u"share"_qs).toUtf8()); }
  ~TTrashHere() {
    if (Saved.isEmpty())
      qunsetenv("XDG_DATA_HOME");
    else
      qputenv("XDG_DATA_HOME", Saved);
  }
};

// What changes the list under a step forgets it, and Undo then changes nothing; Move to
// Recycle Bin takes files off the disk, so its rows never come back either.
TEST(WindowUndo, WhatChangesTheListForgetsTheStep) {
  const std::vector<std::pair<const char*, std::function<void(test::TTwoFiles&)>>> cases = {
      {"a new run", [](test::TTwoFiles& f) {
         f.W.Dialogs->Files = {f.Dir.Write(u"c.txt"_qs, QByteArray("c"))};
         f.W.Window->miAddFilesClick();
         WaitForRun(*f.W.Window);
       }},
      {"a list load", [](test::TTwoFiles& f) {
         const QByteArray md5 = QCryptographicHash::hash("123456789", QCryptographicHash::Md5).toHex();
         f.W.Dialogs->List = f.Dir.Write(u"sums.md5"_qs, md5 + "  a.txt\n");
         f.W.Window->miLoadListClick();
         WaitForRun(*f.W.Window);
         ASSERT_EQ(f.P.Rows().size(), 1u);
       }},
      {"a sort", [](test::TTwoFiles& f) { f.W.Window->ListViewColumnClick(lcName); }},
      {"Uppercase Hashes", [](test::TTwoFiles& f) { f.P.Action(miUppercaseHashes)->trigger(); }},
      {"Move to Recycle Bin", [](test::TTwoFiles& f) {
         f.Select({0});
         f.W.Window->miMoveToRecycleBinClick();
         ASSERT_FALSE(QFile::exists(f.Dir.PathOf(u"a.txt"_qs)));
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    test::TTwoFiles f;
    const TTrashHere trash(f.Dir);
    f.W.Dialogs->Files = {f.Dir.Write(u"extra.txt"_qs, QByteArray("e"))};
    f.W.Window->miAddFilesClick();
    WaitForRun(*f.W.Window);
    f.Select({2});
    f.W.Window->miRemoveClick();
    ASSERT_TRUE(f.P.Action(miUndo)->isEnabled());

    change(f);
    EXPECT_FALSE(f.P.Action(miUndo)->isEnabled());
    const QStringList after = Described(f.P.Rows());
    f.W.Window->miUndoClick();
    EXPECT_EQ(Described(f.P.Rows()), after);
  }
}

}  // namespace
}  // namespace velk
