#include <gtest/gtest.h>
#include <unistd.h>

#include <QHeaderView>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/native_path.h"
#include "support/temp_files.h"
#include "ui/program.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeHoldingWindow;
using test::MakeWindow;
using test::Select;
using test::WaitForRun;

// Four small files, for a run whose rows the window holds.
QStringList FourFiles(const test::TTempFolder& dir) {
  QStringList paths;
  for (const QString& name : {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs, u"d.txt"_qs}) paths.append(dir.Write(name, "abc"));
  return paths;
}

TEST(Window, StartsAsDesigned) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  EXPECT_EQ(window->windowTitle(), u"VELK");
  EXPECT_EQ(p.AlgorithmBox()->count(), 53);
  EXPECT_EQ(p.AlgorithmBox()->currentText(), u"SHA-256");
  EXPECT_FALSE(p.Action(cbEncodingAction)->isVisible());
  EXPECT_EQ(p.EncodingBox()->count(), 4);
  EXPECT_EQ(p.Model().Caption(lcDigest), u"SHA-256");
  EXPECT_EQ(p.Action(miCopy)->text(), u"Copy SHA-256");
  EXPECT_EQ(p.Action(miAddFiles)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(p.Action(miRefreshAll)->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_TRUE(p.Action(miUppercaseHashes)->isChecked());
  EXPECT_TRUE(p.Action(miEnableMT)->isChecked() && p.Action(miEnableMT)->isEnabled());
  EXPECT_FALSE(p.Action(miSortByHash)->isChecked());
  for (TWindowCommand on : {miLoadList, miAddFiles, miAddFolder, miRefreshAll, miSaveAs, miClearAll, miExit,
                            miSelectVerified, miSelectDuplicates, miAbout, miHomepage})
    EXPECT_TRUE(p.Action(on)->isEnabled()) << p.Action(on)->text().toStdString();
  // The popup's commands wait for a selection.
  for (TWindowCommand off :
       {miOpen, miShowInFolder, miCopy, miCopyPath, miPaste, miSearchOnVirusTotal, miRemove, miMoveToRecycleBin})
    EXPECT_FALSE(p.Action(off)->isEnabled()) << p.Action(off)->text().toStdString();
  EXPECT_EQ(p.StatusPanelText(0), QString());
  EXPECT_EQ(p.StatusPanelText(1), QString());
}

TEST(Window, ClientAreaAndAlgorithmBoxRows) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  EXPECT_EQ(window->width(), 800);
  EXPECT_EQ(window->height() - window->menuBar()->height(), 500);  // the menu bar is not client area

  p.AlgorithmBox()->showPopup();
  const QAbstractItemView* popup = p.AlgorithmBox()->view();
  const int rows = popup->viewport()->height() / popup->sizeHintForRow(0);
  p.AlgorithmBox()->hidePopup();
  EXPECT_EQ(rows, 16);
}

// The drop is handled once the drag has ended, not while the dropping program waits.
TEST(Window, DropsAreHandledAfterTheDrag) {
  test::TTempFolder dir;
  const QString a = dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(dir.PathOf(u"missing"_qs))});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_FALSE(p.Running());
  EXPECT_TRUE(p.Rows().empty());
  EXPECT_FALSE(window->acceptDrops());  // no second drop before this one has started

  QCoreApplication::processEvents();
  WaitForRun(*window);
  ASSERT_EQ(p.Rows().size(), 2u);
  EXPECT_EQ(p.Rows()[0].Path, a);
  EXPECT_TRUE(window->acceptDrops());
}

TEST(Window, ColumnsAreFoundByTheirId) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  EXPECT_EQ(p.ColumnIndexById(lcPath), 6);
  p.ListView()->header()->moveSection(6, 0);  // the user drags Path to the front
  EXPECT_EQ(p.ColumnIndexById(lcPath), 0);
  EXPECT_EQ(p.ColumnIndexById(lcName), 1);
  try {
    p.ColumnIndexById(7);
    FAIL() << "no error";
  } catch (const TVelkError& e) {
    EXPECT_STREQ(e.what(), "Internal error: Unknown column ID (7).");
  }
}

TEST(Window, AddFilesRunsAndRestoresTheWindow) {
  test::TTempFolder dir;
  const QString a = dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const QString big = dir.PathOf(u"big.bin"_qs);
  {
    FILE* f = fopen(NativeFromPath(big).constData(), "wb");
    ASSERT_EQ(ftruncate(fileno(f), off_t{1} << 28), 0);  // a size the total shows in MB
    fclose(f);
  }
  auto [dialogs, window, shell] = MakeHoldingWindow();
  TfrmMainProbe p(*window);
  Select(*window, alCrc32);
  dialogs->Files = {a, big, dir.PathOf(u"missing"_qs)};
  window->miAddFilesClick();

  // During the run: no items, list and commands disabled, Exit still there.
  EXPECT_TRUE(p.Running());
  EXPECT_EQ(p.Model().rowCount(), 0);
  EXPECT_FALSE(p.ListView()->isEnabled());
  for (TWindowCommand off : {miAddFiles, miLoadList, miSaveAs, miClearAll, miRefreshAll})
    EXPECT_FALSE(p.Action(off)->isEnabled());
  EXPECT_FALSE(p.AlgorithmBox()->isEnabled());
  EXPECT_TRUE(p.Action(miExit)->isEnabled());
  EXPECT_FALSE(window->acceptDrops());
  EXPECT_EQ(p.StatusPanelText(0), u"Loading...");
  while (p.Adding()) QCoreApplication::processEvents();
  p.ShowProgress();
  EXPECT_EQ(p.StatusPanelText(1), u"0 of 3 files");

  window->Release();
  WaitForRun(*window);
  ASSERT_EQ(p.Rows().size(), 3u);
  EXPECT_EQ(p.Model().rowCount(), 3);
  EXPECT_TRUE(p.ListView()->isEnabled());
  EXPECT_TRUE(p.Action(miAddFiles)->isEnabled());
  EXPECT_TRUE(window->acceptDrops());
  EXPECT_EQ(p.Rows()[0].Digest.Text(), u"CBF43926");
  EXPECT_EQ(p.Rows()[2].State, fsError);
  EXPECT_EQ(p.SettledRows(), 3);
  EXPECT_EQ(p.StatusPanelText(1), u"Total 3 files, 256 MB"_qs);

  // Adding the same file again adds nothing; Refresh All hashes every row again.
  dialogs->Files = {a};
  window->miAddFilesClick();
  WaitForRun(*window);
  EXPECT_EQ(p.Rows().size(), 3u);
  dir.Write(u"a.txt"_qs, QByteArray("abc"));
  window->miRefreshAllClick();
  WaitForRun(*window);
  EXPECT_EQ(p.Rows()[0].Digest.Text(), u"352441C2");
}

TEST(Window, SelectionIsSummedInTheStatusBar) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = {dir.Write(u"a"_qs, QByteArray(1536, 'a')), dir.Write(u"b"_qs, QByteArray(512, 'b')),
                    dir.PathOf(u"missing"_qs)};
  window->miAddFilesClick();
  WaitForRun(*window);
  QItemSelectionModel* selection = p.ListView()->selectionModel();
  const auto select = [&](int row) {
    selection->select(p.Model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  select(0);
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 1 file, 1.50 KB");
  select(2);  // an unreadable file counts as a file of no size
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 2 files, 1.50 KB");
  select(1);
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 3 files, 2.00 KB");
  // A run shows itself instead of the selection, which it clears, and the status bar is
  // written once at its end.
  window->miRefreshAllClick();
  EXPECT_EQ(p.StatusPanelText(0), u"Loading...");
  EXPECT_EQ(p.StatusPanelText(1), QString());
  WaitForRun(*window);
  EXPECT_FALSE(selection->hasSelection());
  EXPECT_EQ(p.StatusPanelText(0), QString());
  EXPECT_EQ(p.StatusPanelText(1), u"Total 3 files, 2.00 KB");
}

TEST(Window, AddFolderSuggestsTheSaveNameOnce) {
  test::TTempFolder dir;
  dir.Write(u"photos.2024/x.jpg"_qs, QByteArray("1"));
  dir.Write(u"other/y.jpg"_qs, QByteArray("2"));
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->Folders = {dir.PathOf(u"photos.2024"_qs)};
  window->miAddFolderClick();
  WaitForRun(*window);
  EXPECT_EQ(dialogs->FolderTitle, u"Add Folder");  // the command's caption
  EXPECT_EQ(p.SaveProposal().FileName, u"photos");
  dialogs->Folders = {dir.PathOf(u"other"_qs)};
  window->miAddFolderClick();
  WaitForRun(*window);
  EXPECT_EQ(p.SaveProposal().FileName, u"photos");
  EXPECT_EQ(p.Rows().size(), 2u);
  // Cancelled dialogs change nothing.
  dialogs->Folders.clear();
  window->miAddFolderClick();
  EXPECT_FALSE(p.Running());
}

TEST(Window, ChangingTheSelectionRunsAgainAndForgetsTargets) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->List = dir.Write(u"sums.txt"_qs, QByteArray("; CRC-32 generated by hand\r\nCBF43926 *a.txt\r\n"));
  window->miLoadListClick();
  WaitForRun(*window);
  ASSERT_EQ(p.Rows().size(), 1u);
  EXPECT_EQ(p.Rows()[0].Target.Text(), u"CBF43926");

  Select(*window, alCrc32, enHex);  // the pair in force: nothing happens
  EXPECT_EQ(p.Rows()[0].Target.Text(), u"CBF43926");

  Select(*window, alCrc32, enBase64);
  EXPECT_TRUE(p.Rows()[0].Target.Text().isEmpty());
  EXPECT_EQ(p.Rows()[0].Digest.Text(), u"y/Q5Jg==");
  EXPECT_EQ(p.Model().Caption(lcDigest), u"CRC-32 (Base64)");
  EXPECT_FALSE(p.Action(miUppercaseHashes)->isEnabled());
  EXPECT_EQ(p.Choice().ListType().Extension, ".hash");

  Select(*window, alEntropy);  // a measure: no encoding
  EXPECT_FALSE(p.EncodingBox()->isEnabled());
  EXPECT_FALSE(p.Choice().DuplicatesApply());
  EXPECT_FALSE(p.Action(miSelectDuplicates)->isEnabled());
  Select(*window, alCrc16, enBase64);  // CRC-16 keeps the case option but not Select Duplicates
  EXPECT_TRUE(p.EncodingBox()->isEnabled());
  EXPECT_EQ(p.EncodingBox()->currentIndex(), enBase64);
  EXPECT_FALSE(p.Choice().DuplicatesApply());
}

// An error that escapes a command reaches the one place errors end up.
TEST(Window, ErrorsAreShownAndEndTheProgram) {
  struct TBrokenShell : test::TRecordingShell {
    void OpenUrl(const QUrl&) override { throw TVelkError("Something broke"); }
  };
  auto dialogs = std::make_unique<test::TFakeDialogs>();
  test::TFakeDialogs& fake = *dialogs;
  TfrmMain window({u"/cfg"_qs, test::FreshSettingsPath()}, std::move(dialogs), std::make_unique<TBrokenShell>());
  TfrmMainProbe p(window);
  p.Action(miHomepage)->trigger();
  ASSERT_EQ(fake.Errors.size(), 1);
  EXPECT_EQ(fake.Errors[0], u"VELK: Something broke");
  EXPECT_TRUE(p.Terminated());
}

TEST(Window, ClosingDuringARunDoesNotWait) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeHoldingWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = FourFiles(dir);
  window->miAddFilesClick();
  ASSERT_TRUE(p.Running());
  window->close();
  EXPECT_FALSE(p.Running());
}

// The window is gone before the workers have ended, and the settings are written after.
TEST(Window, ClosingHidesTheWindowAndWritesTheSettingsOnceTheWorkersEnd) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeHoldingWindow({u"/cfg"_qs, dir.PathOf(u"velk.cfg"_qs)});
  TfrmMainProbe p(*window);
  dialogs->Files = FourFiles(dir);
  window->miAddFilesClick();
  ASSERT_TRUE(p.Running());
  // Served by the close while it waits for the workers.
  bool visibleWhileDraining = true, settingsWhileDraining = true;
  QMetaObject::invokeMethod(window.get(), [&, w = window.get()] {
    visibleWhileDraining = w->isVisible();
    settingsWhileDraining = QFile::exists(p.ConfigPath());
  }, Qt::QueuedConnection);
  window->close();
  EXPECT_FALSE(visibleWhileDraining);
  EXPECT_FALSE(settingsWhileDraining);
  EXPECT_FALSE(p.Running());
  EXPECT_TRUE(QFile::exists(p.ConfigPath()));
}

// Stop ends the run at the workers' next block: the files being read and the ones not begun
// are "Not computed" error rows, and Refresh All computes them.
TEST(Window, StopLeavesTheRestNotComputedForRefreshAll) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeHoldingWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = FourFiles(dir);
  const QWidget* stopButton = p.ToolBar()->widgetForAction(p.Action(miStop));
  ASSERT_NE(stopButton, nullptr);
  EXPECT_TRUE(stopButton->isVisible());
  EXPECT_FALSE(stopButton->isEnabled());
  EXPECT_EQ(p.Action(miStop)->shortcut(), QKeySequence(Qt::Key_Escape));
  // Where the toolbar's controls are, laid out as the window shows them.
  const auto places = [&] {
    QCoreApplication::sendPostedEvents(p.ToolBar(), QEvent::LayoutRequest);
    return std::pair{stopButton->geometry(), p.AlgorithmBox()->geometry()};
  };
  const auto idle = places();

  window->miAddFilesClick();
  ASSERT_TRUE(p.Running());
  // The Stop button a run enables was there all along: nothing on the toolbar moves.
  EXPECT_TRUE(stopButton->isEnabled());
  EXPECT_EQ(places(), idle);
  p.Action(miStop)->trigger();
  WaitForRun(*window);
  EXPECT_FALSE(stopButton->isEnabled());
  EXPECT_EQ(places(), idle);
  ASSERT_EQ(p.Rows().size(), 4u);
  for (const TFileEntry& row : p.Rows()) {
    EXPECT_EQ(row.State, fsError) << row.Path.toStdString();
    EXPECT_EQ(row.Digest.Text(), u"Not computed: the run was stopped");
    EXPECT_EQ(row.Name(), row.Path.mid(row.Path.lastIndexOf(u'/') + 1));
  }
  EXPECT_EQ(p.Model().rowCount(), 4);
  EXPECT_TRUE(p.Action(miRefreshAll)->isEnabled());
  // Nothing was expected of these files, so there is no verdict; had there been, they would be
  // counted as not computed, not as files that could not be read.
  EXPECT_FALSE(p.VerdictPanelShown()) << p.VerdictPanelText().toStdString();

  window->Release();
  window->miRefreshAllClick();
  WaitForRun(*window);
  for (const TFileEntry& row : p.Rows()) EXPECT_EQ(row.State, fsNone) << row.Digest.Text().toStdString();
  EXPECT_EQ(p.Rows()[0].Size, 3);
}

TEST(Window, CommandLineArgumentsAreAddedInOrder) {
  test::TTempFolder dir;
  const QString a = dir.Write(u"a"_qs, QByteArray("1"));
  const QString b = dir.Write(u"b"_qs, QByteArray("2"));
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, dir.PathOf(u"velk.cfg"_qs), b, a, dir.PathOf(u"gone"_qs)});
  TfrmMainProbe p(*window);
  WaitForRun(*window);
  EXPECT_EQ(p.ConfigPath(), dir.PathOf(u"velk.cfg"_qs));
  ASSERT_EQ(p.Rows().size(), 3u);
  EXPECT_EQ(p.Rows()[0].Path, b);
  EXPECT_EQ(p.Rows()[1].Path, a);
}

}  // namespace
}  // namespace velk
