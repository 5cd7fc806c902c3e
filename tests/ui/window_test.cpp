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
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::Select;
using test::WaitForRun;

// `count` sparse files of `bytes` each, which take long to read: a run over them is still going
// when the test acts.
QStringList SparseFiles(const test::TTempFolder& dir, int count, off_t bytes) {
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    const QString path = dir.PathOf(QStringLiteral("sparse%1").arg(i));
    FILE* f = fopen(NativeFromPath(path).constData(), "wb");
    EXPECT_EQ(ftruncate(fileno(f), bytes), 0);
    fclose(f);
    paths.append(path);
  }
  return paths;
}


TEST(Window, StartsAsDesigned) {
  auto [dialogs, window, shell] = MakeWindow();
  EXPECT_EQ(window->windowTitle(), u"VELK");
  EXPECT_EQ(window->cbAlgorithm->count(), 53);
  EXPECT_EQ(window->cbAlgorithm->currentText(), u"SHA-256");
  EXPECT_FALSE(window->cbEncodingAction->isVisible());
  EXPECT_EQ(window->cbEncoding->count(), 4);
  EXPECT_EQ(window->Model->Caption(lcDigest), u"SHA-256");
  EXPECT_EQ(window->miCopy->text(), u"Copy SHA-256");
  EXPECT_EQ(window->miAddFiles->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(window->miRefreshAll->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_TRUE(window->miUppercaseHashes->isChecked());
  EXPECT_TRUE(window->miEnableMT->isChecked() && window->miEnableMT->isEnabled());
  EXPECT_FALSE(window->miSortByHash->isChecked());
  for (QAction* on : {window->miLoadList, window->miAddFiles, window->miAddFolder, window->miRefreshAll,
                      window->miSaveAs, window->miClearAll, window->miExit, window->miSelectVerified,
                      window->miSelectDuplicates, window->miAbout, window->miHomepage})
    EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();
  // The popup's commands wait for a selection.
  for (QAction* off : {window->miOpen, window->miShowInFolder, window->miCopy, window->miCopyPath, window->miPaste,
                       window->miSearchOnVirusTotal, window->miRemove, window->miMoveToRecycleBin})
    EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
  EXPECT_EQ(window->StatusPanel0->text(), QString());
  EXPECT_EQ(window->StatusPanel1->text(), QString());
}

TEST(Window, ClientAreaAndAlgorithmBoxRows) {
  auto [dialogs, window, shell] = MakeWindow();
  EXPECT_EQ(window->width(), 800);
  EXPECT_EQ(window->height() - window->menuBar()->height(), 500);  // the menu bar is not client area

  window->cbAlgorithm->showPopup();
  const QAbstractItemView* popup = window->cbAlgorithm->view();
  const int rows = popup->viewport()->height() / popup->sizeHintForRow(0);
  window->cbAlgorithm->hidePopup();
  EXPECT_EQ(rows, 16);
}

// The drop is handled once the drag has ended, not while the dropping program waits.
TEST(Window, DropsAreHandledAfterTheDrag) {
  test::TTempFolder dir;
  const QString a = dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  auto [dialogs, window, shell] = MakeWindow();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(dir.PathOf(u"missing"_qs))});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_FALSE(window->Running());
  EXPECT_TRUE(window->FileList.empty());
  EXPECT_FALSE(window->acceptDrops());  // no second drop before this one has started

  QCoreApplication::processEvents();
  WaitForRun(*window);
  ASSERT_EQ(window->FileList.size(), 2u);
  EXPECT_EQ(window->FileList[0].Path, a);
  EXPECT_TRUE(window->acceptDrops());
}

TEST(Window, ColumnsAreFoundByTheirId) {
  auto [dialogs, window, shell] = MakeWindow();
  EXPECT_EQ(window->ColumnIndexById(lcPath), 6);
  window->ListView->header()->moveSection(6, 0);  // the user drags Path to the front
  EXPECT_EQ(window->ColumnIndexById(lcPath), 0);
  EXPECT_EQ(window->ColumnIndexById(lcName), 1);
  try {
    window->ColumnIndexById(7);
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
    ASSERT_EQ(ftruncate(fileno(f), off_t{1} << 28), 0);  // long enough to look at the run
    fclose(f);
  }
  auto [dialogs, window, shell] = MakeWindow();
  Select(*window, alCrc32);
  dialogs->Files = {a, big, dir.PathOf(u"missing"_qs)};
  window->miAddFilesClick();

  // During the run: no items, list and commands disabled, Exit still there.
  EXPECT_TRUE(window->Running());
  EXPECT_EQ(window->Model->rowCount(), 0);
  EXPECT_FALSE(window->ListView->isEnabled());
  for (QAction* off : {window->miAddFiles, window->miLoadList, window->miSaveAs, window->miClearAll, window->miRefreshAll})
    EXPECT_FALSE(off->isEnabled());
  EXPECT_FALSE(window->cbAlgorithm->isEnabled());
  EXPECT_TRUE(window->miExit->isEnabled());
  EXPECT_FALSE(window->acceptDrops());
  EXPECT_EQ(window->StatusPanel0->text(), u"Loading...");
  while (window->WorkerRun.Adding()) QCoreApplication::processEvents();
  window->UpdateProgressTimerTimer();
  EXPECT_TRUE(window->StatusPanel1->text().endsWith(u'%'));

  WaitForRun(*window);
  ASSERT_EQ(window->FileList.size(), 3u);
  EXPECT_EQ(window->Model->rowCount(), 3);
  EXPECT_TRUE(window->ListView->isEnabled());
  EXPECT_TRUE(window->miAddFiles->isEnabled());
  EXPECT_TRUE(window->acceptDrops());
  EXPECT_EQ(window->FileList[0].Digest, u"CBF43926");
  EXPECT_EQ(window->FileList[2].State, fsError);
  EXPECT_EQ(window->SettledRows, 3);
  EXPECT_EQ(window->StatusPanel1->text(), u"Total 3 files, 256 MB"_qs);

  // Adding the same file again adds nothing; Refresh All hashes every row again.
  dialogs->Files = {a};
  window->miAddFilesClick();
  WaitForRun(*window);
  EXPECT_EQ(window->FileList.size(), 3u);
  dir.Write(u"a.txt"_qs, QByteArray("abc"));
  window->miRefreshAllClick();
  WaitForRun(*window);
  EXPECT_EQ(window->FileList[0].Digest, u"352441C2");
}

TEST(Window, SelectionIsSummedInTheStatusBar) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  dialogs->Files = {dir.Write(u"a"_qs, QByteArray(1536, 'a')), dir.Write(u"b"_qs, QByteArray(512, 'b')),
                    dir.PathOf(u"missing"_qs)};
  window->miAddFilesClick();
  WaitForRun(*window);
  QItemSelectionModel* selection = window->ListView->selectionModel();
  const auto select = [&](int row) {
    selection->select(window->Model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  select(0);
  EXPECT_EQ(window->StatusPanel0->text(), u"Selected 1 file, 1.50 KB");
  select(2);  // an unreadable file counts as a file of no size
  EXPECT_EQ(window->StatusPanel0->text(), u"Selected 2 files, 1.50 KB");
  select(1);
  EXPECT_EQ(window->StatusPanel0->text(), u"Selected 3 files, 2.00 KB");
  // A run shows itself instead of the selection, which it clears, and the status bar is
  // written once at its end.
  window->miRefreshAllClick();
  EXPECT_EQ(window->StatusPanel0->text(), u"Loading...");
  EXPECT_EQ(window->StatusPanel1->text(), QString());
  WaitForRun(*window);
  EXPECT_FALSE(selection->hasSelection());
  EXPECT_EQ(window->StatusPanel0->text(), QString());
  EXPECT_EQ(window->StatusPanel1->text(), u"Total 3 files, 2.00 KB");
}

TEST(Window, AddFolderSuggestsTheSaveNameOnce) {
  test::TTempFolder dir;
  dir.Write(u"photos.2024/x.jpg"_qs, QByteArray("1"));
  dir.Write(u"other/y.jpg"_qs, QByteArray("2"));
  auto [dialogs, window, shell] = MakeWindow();
  dialogs->Folders = {dir.PathOf(u"photos.2024"_qs)};
  window->miAddFolderClick();
  WaitForRun(*window);
  EXPECT_EQ(dialogs->FolderTitle, u"Add Folder");  // the command's caption
  EXPECT_EQ(window->SaveProposal.FileName, u"photos");
  dialogs->Folders = {dir.PathOf(u"other"_qs)};
  window->miAddFolderClick();
  WaitForRun(*window);
  EXPECT_EQ(window->SaveProposal.FileName, u"photos");
  EXPECT_EQ(window->FileList.size(), 2u);
  // Cancelled dialogs change nothing.
  dialogs->Folders.clear();
  window->miAddFolderClick();
  EXPECT_FALSE(window->Running());
}

TEST(Window, ChangingTheSelectionRunsAgainAndForgetsTargets) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  auto [dialogs, window, shell] = MakeWindow();
  dialogs->List = dir.Write(u"sums.txt"_qs, QByteArray("; CRC-32 generated by hand\r\nCBF43926 *a.txt\r\n"));
  window->miLoadListClick();
  WaitForRun(*window);
  ASSERT_EQ(window->FileList.size(), 1u);
  EXPECT_EQ(window->FileList[0].Target, u"CBF43926");

  Select(*window, alCrc32, enHex);  // the pair in force: nothing happens
  EXPECT_EQ(window->FileList[0].Target, u"CBF43926");

  Select(*window, alCrc32, enBase64);
  EXPECT_TRUE(window->FileList[0].Target.isEmpty());
  EXPECT_EQ(window->FileList[0].Digest, u"y/Q5Jg==");
  EXPECT_EQ(window->Model->Caption(lcDigest), u"CRC-32 (Base64)");
  EXPECT_FALSE(window->miUppercaseHashes->isEnabled());
  EXPECT_EQ(window->Choice.ListType().Extension, ".hash");

  Select(*window, alEntropy);  // a measure: no encoding
  EXPECT_FALSE(window->cbEncoding->isEnabled());
  EXPECT_FALSE(window->Choice.DuplicatesApply());
  EXPECT_FALSE(window->miSelectDuplicates->isEnabled());
  Select(*window, alCrc16, enBase64);  // CRC-16 keeps the case option but not Select Duplicates
  EXPECT_TRUE(window->cbEncoding->isEnabled());
  EXPECT_EQ(window->cbEncoding->currentIndex(), enBase64);
  EXPECT_FALSE(window->Choice.DuplicatesApply());
}

TEST(Window, ErrorsAreShownAndEndTheProgram) {
  auto [dialogs, window, shell] = MakeWindow();
  window->Guard([] { throw TVelkError("Something broke"); });
  ASSERT_EQ(dialogs->Errors.size(), 1);
  EXPECT_EQ(dialogs->Errors[0], u"VELK: Something broke");
  EXPECT_TRUE(window->Terminated());
}

TEST(Window, ClosingDuringARunDoesNotWait) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  dialogs->Files = SparseFiles(dir, 4, off_t{1} << 33);
  window->miAddFilesClick();
  ASSERT_TRUE(window->Running());
  window->close();
  EXPECT_FALSE(window->Running());
}

// The window is gone before the workers have ended, and the settings are written after.
TEST(Window, ClosingHidesTheWindowAndWritesTheSettingsOnceTheWorkersEnd) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, dir.PathOf(u"velk.cfg"_qs)});
  dialogs->Files = SparseFiles(dir, 2, off_t{1} << 33);
  window->miAddFilesClick();
  ASSERT_TRUE(window->Running());
  // Served by the close while it waits for the workers.
  bool visibleWhileDraining = true, settingsWhileDraining = true;
  QMetaObject::invokeMethod(window.get(), [&, w = window.get()] {
    visibleWhileDraining = w->isVisible();
    settingsWhileDraining = QFile::exists(w->ConfigPath);
  }, Qt::QueuedConnection);
  window->close();
  EXPECT_FALSE(visibleWhileDraining);
  EXPECT_FALSE(settingsWhileDraining);
  EXPECT_FALSE(window->Running());
  EXPECT_TRUE(QFile::exists(window->ConfigPath));
}

// Stop ends the run at the workers' next block: the files being read and the ones not begun
// are "Not computed" error rows, and Refresh All computes them.
TEST(Window, StopLeavesTheRestNotComputedForRefreshAll) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  Select(*window, alXxh3_64);  // Refresh All reads the holes quickly
  dialogs->Files = SparseFiles(dir, 2, off_t{1} << 28);
  dialogs->Files += {dir.Write(u"a.txt"_qs, QByteArray("a")), dir.Write(u"b.txt"_qs, QByteArray("b"))};
  const QWidget* stopButton = window->ToolBar->widgetForAction(window->miStop);
  ASSERT_NE(stopButton, nullptr);
  EXPECT_FALSE(stopButton->isVisible());
  EXPECT_EQ(window->miStop->shortcut(), QKeySequence(Qt::Key_Escape));

  window->miAddFilesClick();
  ASSERT_TRUE(window->Running());
  window->miStop->trigger();
  QCoreApplication::sendPostedEvents(window->ToolBar, QEvent::LayoutRequest);  // the toolbar lays out its new button
  EXPECT_TRUE(stopButton->isVisible());
  WaitForRun(*window);
  QCoreApplication::sendPostedEvents(window->ToolBar, QEvent::LayoutRequest);  // and takes it away again
  EXPECT_FALSE(stopButton->isVisible());
  ASSERT_EQ(window->FileList.size(), 4u);
  for (const TFileEntry& row : window->FileList) {
    EXPECT_EQ(row.State, fsError) << row.Path.toStdString();
    EXPECT_EQ(row.Digest, u"Not computed: the run was stopped");
    EXPECT_EQ(row.Name, row.Path.mid(row.Path.lastIndexOf(u'/') + 1));
  }
  EXPECT_EQ(window->Model->rowCount(), 4);
  EXPECT_TRUE(window->miRefreshAll->isEnabled());

  window->miRefreshAllClick();
  WaitForRun(*window);
  for (const TFileEntry& row : window->FileList) EXPECT_EQ(row.State, fsNone) << row.Digest.toStdString();
  EXPECT_EQ(window->FileList[0].Size, off_t{1} << 28);
}

TEST(Window, CommandLineArgumentsAreAddedInOrder) {
  test::TTempFolder dir;
  const QString a = dir.Write(u"a"_qs, QByteArray("1"));
  const QString b = dir.Write(u"b"_qs, QByteArray("2"));
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, dir.PathOf(u"velk.cfg"_qs), b, a, dir.PathOf(u"gone"_qs)});
  WaitForRun(*window);
  EXPECT_EQ(window->ConfigPath, dir.PathOf(u"velk.cfg"_qs));
  ASSERT_EQ(window->FileList.size(), 3u);
  EXPECT_EQ(window->FileList[0].Path, b);
  EXPECT_EQ(window->FileList[1].Path, a);
}

}  // namespace
}  // namespace velk
