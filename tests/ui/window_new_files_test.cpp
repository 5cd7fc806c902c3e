/*
 * Builds a folder, lists it with sha256sum, then changes it by adding two files, moving one into
 * sub/ and removing one, and loads that list into the window. Each test then runs Find New Files
 * and checks the added rows, their digests against sha256sum, the moved, new and unreadable
 * verdicts, the panel, the saved list and the Russian texts. TChangedFolder does all the setup in
 * its constructor, so each test must run SKIP_WITHOUT_SHA256SUM before it relies on any row.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::ToolOutput;
using test::WaitForRun;

// A folder listed by sha256sum; since then two files were added, one moved into sub/ and one
// removed. The window has checked the list.
struct TChangedFolder {
  test::TTempFolder Dir;
  // Members start in the order they are declared, and P is built from W.Window, so W must stay
  // above P.
  test::TTestWindow W = MakeWindow();
  TfrmMainProbe P{*W.Window};
  // Stays false when sha256sum gives no output; then no list is written or loaded and the window
  // stays empty.
  bool Listed = false;
  TChangedFolder() {
    const QStringList names = {u"a.txt"_qs, u"b.txt"_qs, u"old.txt"_qs, u"sub/c.txt"_qs};
    for (const QString& name : names) Dir.Write(name, name.toUtf8() + "\n");
    // The sums are taken before the folder changes, so the list names exactly these four files.
    const std::optional<QByteArray> sums = ToolOutput(u"sha256sum"_qs, names, Dir.PathOf({}));
    if (!sums) return;
    Listed = true;
    Dir.Write(u"SHA256SUMS"_qs, *sums);
    Dir.Write(u"new.txt"_qs, "new\n");
    Dir.Write(u"sub/new2.txt"_qs, "new 2\n");
    // The moved file keeps old.txt's content and so its digest, which is how a new row can be
    // matched to a listed one that is gone.
    QDir(Dir.PathOf({})).rename(u"old.txt"_qs, u"sub/moved.txt"_qs);
    QFile::remove(Dir.PathOf(u"b.txt"_qs));
    W.Dialogs->List = Dir.PathOf(u"SHA256SUMS"_qs);
    W.Window->miLoadListClick();
    WaitForRun(*W.Window);
  }
  void FindNewFiles() {
    W.Window->miFindNewFilesClick();
    WaitForRun(*W.Window);
  }
  // The verdict in words of the row whose path ends in `name`.
  QString StateTextOf(const QString& name) const {
    // Returns the first row whose path ends in `name`, or "no row", so a missing row fails the
    // comparison with a readable value.
    for (size_t i = 0; i < P.Rows().size(); ++i)
      if (P.Rows()[i].Path.endsWith(name))
        return P.Model().index(int(i), 0).data(TFileListModel::StateTextRole).toString();
    return u"no row"_qs;
  }
};

// A bare if with no braces; use it only as a whole statement at the top of a test.
#define SKIP_WITHOUT_SHA256SUM(folder) \
  if (!(folder).Listed) GTEST_SKIP() << "sha256sum is not installed"

TEST(WindowNewFiles, FindNewFilesAddsTheUnnamedFilesHashedAndTellsTheMove) {
  TChangedFolder f;
  SKIP_WITHOUT_SHA256SUM(f);
  ASSERT_EQ(f.P.Rows().size(), 4u);
  EXPECT_TRUE(f.P.Action(miFindNewFiles)->isEnabled());
  f.FindNewFiles();

  // The list itself is never new; the rows it names are not added again.
  ASSERT_EQ(f.P.Rows().size(), 7u);
  QStringList added;
  for (size_t i = 4; i < 7; ++i) {
    const TFileEntry& row = f.P.Rows()[i];
    added << QDir(f.Dir.PathOf({})).relativeFilePath(row.Path);
    EXPECT_EQ(row.State, fsNew) << row.Path.toStdString();
  }
  // Sorted because the order in which new files are found is not asserted.
  added.sort();
  EXPECT_EQ(added, (QStringList{u"new.txt"_qs, u"sub/moved.txt"_qs, u"sub/new2.txt"_qs}));
  const std::optional<QByteArray> newSum = ToolOutput(u"sha256sum"_qs, {u"new.txt"_qs}, f.Dir.PathOf({}));
  ASSERT_TRUE(newSum);
  // Lowercased because the window may show the digest in uppercase, while sha256sum writes
  // lowercase hex at the start of its line.
  EXPECT_TRUE(newSum->startsWith(f.P.Rows()[4].Digest.Text().toLower().toUtf8()));

  EXPECT_EQ(f.StateTextOf(u"old.txt"_qs), u"Moved to sub/moved.txt");
  EXPECT_EQ(f.StateTextOf(u"sub/moved.txt"_qs), u"Moved from old.txt");
  EXPECT_EQ(f.StateTextOf(u"sub/new2.txt"_qs), u"New: not in the list");
  EXPECT_EQ(f.StateTextOf(u"b.txt"_qs), u"Could not be read");
  // Verified are a.txt and sub/c.txt; unreadable are b.txt (removed) and old.txt (moved away).
  EXPECT_EQ(f.P.VerdictPanelText(), u"Not signed; 2 verified, 2 could not be read, 3 new");
  EXPECT_TRUE(f.P.VerdictPanelHtml().contains(StateColor(fsNew).name()));

  // A second look finds nothing more: the new rows are named now.
  f.FindNewFiles();
  EXPECT_EQ(f.P.Rows().size(), 7u);

  f.W.Window->miSelectNewClick();
  EXPECT_EQ(f.P.SelectedRanges(), (TRowRanges{{4, 6}}));
}

TEST(WindowNewFiles, SaveAsWritesTheNewRowsIntoTheList) {
  TChangedFolder f;
  SKIP_WITHOUT_SHA256SUM(f);
  f.FindNewFiles();
  f.W.Dialogs->SaveAnswer = TSaveRequest{f.Dir.PathOf(u"after.sha256"_qs), {}, {}, {}, 1};
  f.W.Window->miSaveAsClick();
  QFile saved(f.Dir.PathOf(u"after.sha256"_qs));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Uppercase Hashes is on, as in a new window.
  const QByteArray list = saved.readAll().toLower();
  for (const QString& name : {u"a.txt"_qs, u"new.txt"_qs, u"sub/moved.txt"_qs, u"sub/new2.txt"_qs}) {
    const std::optional<QByteArray> line = ToolOutput(u"sha256sum"_qs, {name}, f.Dir.PathOf({}));
    ASSERT_TRUE(line);
    // Each line is expected as the 64 hex digits, " *" and the name, ending in CRLF.
    EXPECT_TRUE(list.contains(line->left(64) + " *" + name.toUtf8() + "\r\n")) << list.constData();
  }
  // sha256sum reads every line the window wrote for a file that is there.
  const std::optional<QByteArray> check =
      ToolOutput(u"sha256sum"_qs, {u"-c"_qs, u"--ignore-missing"_qs, u"after.sha256"_qs}, f.Dir.PathOf({}));
  ASSERT_TRUE(check);
  EXPECT_TRUE(check->contains("sub/new2.txt: OK")) << check->constData();
}

TEST(WindowNewFiles, OnlyACheckedListHasNewFilesToFind) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  EXPECT_FALSE(p.Action(miFindNewFiles)->isEnabled());
  // Calling the handler directly gets past the disabled action; an empty window must still add no
  // rows.
  window->miFindNewFilesClick();  // the key reaches it all the same
  EXPECT_TRUE(p.Rows().empty());

  TChangedFolder f;
  SKIP_WITHOUT_SHA256SUM(f);
  f.W.Window->miClearAllClick();
  EXPECT_FALSE(f.P.Action(miFindNewFiles)->isEnabled());
}

TEST(WindowNewFiles, RussianTellsNewAndMovedRows) {
  TChangedFolder f;
  SKIP_WITHOUT_SHA256SUM(f);
  f.W.Window->miRussianClick();
  f.FindNewFiles();
  // Only a part is checked, since the rest of the panel's text is not pinned here.
  EXPECT_TRUE(f.P.VerdictPanelText().contains(u"3 новых файла")) << f.P.VerdictPanelText().toStdString();
  EXPECT_EQ(f.StateTextOf(u"old.txt"_qs), u"Перемещён в sub/moved.txt");
  EXPECT_EQ(f.StateTextOf(u"sub/moved.txt"_qs), u"Перемещён из old.txt");
  EXPECT_EQ(f.StateTextOf(u"new.txt"_qs), u"Новый: нет в списке");
  EXPECT_EQ(f.P.Action(miFindNewFiles)->text(), u"&Найти новые файлы");
}

}  // namespace
}  // namespace velk
