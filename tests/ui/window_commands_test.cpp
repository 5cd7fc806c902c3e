#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QWindow>
#include <QSet>
#include <algorithm>
#include <functional>

#include "lang/language_table.h"
#include "platform/process_memory.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::ManyRows;
using test::Names;
using test::Row;
using test::SelectedRows;
using test::SelectRows;
using test::WaitForRun;

// A command over many rows shows the wait cursor and holds back the per-change status updates
// while it runs; afterwards the cursor is back and the status bar tells the new selection.
TEST(WindowFileCommands, ManyRowCommandsEndTheirBusyFrame) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = {dir.Write(u"a"_qs, QByteArray("a")), dir.Write(u"b"_qs, QByteArray("bb"))};
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"run", [&] { window->miAddFilesClick(); WaitForRun(*window); }},
      {"sort", [&] { window->ListViewColumnClick(lcSize); }},
      {"select", [&] { window->miSelectAllClick(); }},
      {"remove", [&] { SelectRows(*window, {0}); window->miRemoveClick(); }},
      {"clear", [&] { window->miClearAllClick(); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    command();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(p.Busy());
  }
}

TEST(WindowFileCommands, RemoveKeepsTheOrderOfTheRest) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  TFileList rows;
  for (int i = 0; i < 10; ++i) rows.push_back(Row(QStringLiteral("/r%1").arg(i), fsNone, 100));
  p.ShowRows(std::move(rows));
  window->ListViewColumnClick(lcPath);  // a sort stays through a removal
  SelectRows(*window, {1, 3, 4, 8});
  window->miRemoveClick();
  EXPECT_EQ(Names(*window), (std::vector<QString>{u"r0"_qs, u"r2"_qs, u"r5"_qs, u"r6"_qs, u"r7"_qs, u"r9"_qs}));
  EXPECT_EQ(p.SettledRows(), 6);
  EXPECT_EQ(p.Model().rowCount(), 6);
  EXPECT_TRUE(SelectedRows(*window).empty());
  EXPECT_EQ(p.StatusPanelText(1), u"Total 6 files, 600 bytes");
  EXPECT_EQ(p.SortColumn(), lcPath);
  EXPECT_FALSE(p.Action(miRemove)->isEnabled());

  window->miSelectAllClick();
  window->miRemoveClick();  // everything: Clear All
  EXPECT_TRUE(p.Rows().empty());
  EXPECT_EQ(p.SortColumn(), -1);
}

TEST(WindowFileCommands, MoveToTrashRemovesOnlyTheFilesThatMoved) {
  test::TTempFolder dir;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dir.PathOf(u"share"_qs).toUtf8());
  const QString a = dir.Write(u"a.txt"_qs, QByteArray("a"));
  const QString gone = dir.Write(u"gone.txt"_qs, QByteArray("b"));
  const QString c = dir.Write(u"c.txt"_qs, QByteArray("c"));
  const QString kept = dir.Write(u"kept.txt"_qs, QByteArray("d"));
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = {a, gone, c, kept};
  window->miAddFilesClick();
  WaitForRun(*window);
  ASSERT_TRUE(QFile::remove(gone));  // deleted behind VELK's back: it cannot be moved

  // Cancelled: nothing changes.
  SelectRows(*window, {0, 1, 2});
  dialogs->ConfirmAnswer = false;
  window->miMoveToRecycleBinClick();
  ASSERT_EQ(dialogs->Questions.size(), 1);
  const QString folder = QDir(dir.PathOf({})).dirName() + u'/';  // each file with its own folder
  EXPECT_EQ(dialogs->Questions[0], u"Move to Recycle Bin: Move 3 files to the trash?\n\n"_qs + folder + u"a.txt\n"_qs +
                                       folder + u"gone.txt\n"_qs + folder + u"c.txt"_qs);
  EXPECT_EQ(p.Rows().size(), 4u);
  EXPECT_TRUE(QFile::exists(a));

  dialogs->ConfirmAnswer = true;
  window->miMoveToRecycleBinClick();
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_FALSE(QFile::exists(c));
  EXPECT_TRUE(QFile::exists(dir.PathOf(u"share/Trash/files/a.txt"_qs)));
  EXPECT_EQ(Names(*window), (std::vector<QString>{u"gone.txt"_qs, u"kept.txt"_qs}));
  EXPECT_EQ(SelectedRows(*window), std::vector<int>{0});
  EXPECT_EQ(p.StatusPanelText(0), u"Selected 1 file, 1 bytes");
  ASSERT_EQ(dialogs->Errors.size(), 1);
  EXPECT_TRUE(dialogs->Errors[0].startsWith(u"VELK: 1 file could not be moved to the trash:\n\n"_qs + gone + u": "_qs))
      << dialogs->Errors[0].toStdString();
  EXPECT_FALSE(p.Terminated());
  if (saved.isEmpty())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", saved);
}

// A loaded list's rows name files in its folder: Open and Move to Recycle Bin act on those,
// whatever folder VELK started in.
TEST(WindowFileCommands, CommandsOnAListsRowsReachTheFilesInItsFolder) {
  test::TTempFolder dir;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dir.PathOf(u"share"_qs).toUtf8());
  const QString a = dir.Write(u"data/a.txt"_qs, QByteArray("123456789"));
  dir.Write(u"data/list.sha256"_qs, QByteArray("; CRC-32\r\ncbf43926 *a.txt\r\n"));
  auto [dialogs, window, shell] = MakeWindow({dir.PathOf(u"data/list.sha256"_qs)});
  TfrmMainProbe p(*window);
  WaitForRun(*window);
  ASSERT_EQ(p.Rows().size(), 1u);
  ASSERT_EQ(p.Rows()[0].Path, u"a.txt");
  SelectRows(*window, {0});
  window->miOpenClick();
  ASSERT_EQ(shell->Opened.size(), 1);
  EXPECT_EQ(QFileInfo(shell->Opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(a).canonicalFilePath());

  dialogs->ConfirmAnswer = true;
  window->miMoveToRecycleBinClick();
  EXPECT_EQ(dialogs->Errors, QStringList());
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_TRUE(QFile::exists(dir.PathOf(u"share/Trash/files/a.txt"_qs)));
  EXPECT_TRUE(p.Rows().empty());
  if (saved.isEmpty())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", saved);
}

// A kept copy and a trashed original share a name: the question tells them apart by their
// folders below the one the selection shares.
TEST(WindowFileCommands, TheTrashQuestionNamesEachFileWithItsFolder) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.ShowRows({Row(u"/photos/2019/05/IMG_1.jpg"_qs, fsNone, 10), Row(u"/photos/Phone backup/IMG_1.jpg"_qs, fsNone, 10),
              Row(u"/photos/2019/06/IMG_2.jpg"_qs, fsNone, 10)});
  SelectRows(*window, {0, 1});
  dialogs->ConfirmAnswer = false;
  window->miMoveToRecycleBinClick();
  ASSERT_EQ(dialogs->Questions.size(), 1);
  EXPECT_EQ(dialogs->Questions[0],
            u"Move to Recycle Bin: Move 2 files to the trash?\n\n2019/05/IMG_1.jpg\nPhone backup/IMG_1.jpg");
  EXPECT_EQ(p.Rows().size(), 3u);

  // Past the first ten, the count of the rest in the language in force.
  TFileList many;
  for (int i = 0; i < 12; ++i) many.push_back(Row(QStringLiteral("/photos/%1.jpg").arg(i), fsNone, 10));
  p.ShowRows(std::move(many));
  window->miRussianClick();
  window->miSelectAllClick();
  window->miMoveToRecycleBinClick();
  ASSERT_EQ(dialogs->Questions.size(), 2);
  EXPECT_TRUE(dialogs->Questions[1].endsWith(u"\nphotos/9.jpg\n\u2026 и ещё 2 файла")) << dialogs->Questions[1].toStdString();
  EXPECT_EQ(dialogs->Presets.value(1), anYes);
}

// After Select Duplicates the selected copies may all lie in one folder: each is named with its
// folder, so the kept copy of the same name is not the one the question seems to name, and No
// comes first.
TEST(WindowFileCommands, TheTrashQuestionTellsACopyFromTheOneThatStays) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.ShowRows({Row(u"/p/Camera/photo.jpg"_qs, fsNone, 10), Row(u"/p/Backup/photo.jpg"_qs, fsNone, 10)});
  SelectRows(*window, {1});
  dialogs->ConfirmAnswer = false;
  window->miMoveToRecycleBinClick();
  ASSERT_EQ(dialogs->Questions.size(), 1);
  EXPECT_EQ(dialogs->Questions[0], u"Move to Recycle Bin: Move 1 file to the trash?\n\nBackup/photo.jpg");
  EXPECT_EQ(dialogs->Presets.value(0), anNo);
  EXPECT_EQ(p.Rows().size(), 2u);
}

TEST(WindowFileCommands, OneSelectedFileOpensShowsAndLooksUp) {
  test::TTempFolder dir;
  const QString file = dir.Write(u"x y.txt"_qs, QByteArray("abc"));
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = {file, dir.Write(u"other"_qs, QByteArray("1"))};
  window->miAddFilesClick();
  WaitForRun(*window);
  SelectRows(*window, {0});
  window->PopupMenuPopup();
  for (TWindowCommand on :
       {miOpen, miShowInFolder, miSearchOnVirusTotal, miRemove, miMoveToRecycleBin, miCopy, miCopyPath})
    EXPECT_TRUE(p.Action(on)->isEnabled()) << p.Action(on)->text().toStdString();
  EXPECT_FALSE(p.Action(miPaste)->isEnabled());  // no digest taken from the clipboard

  window->miOpenClick();
  // Enter opens as well, once: the list sees the key after the window and passes it on.
  QApplication::setActiveWindow(window.get());
  p.ListView()->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
  QApplication::sendEvent(p.ListView(), &enter);
  window->miShowInFolderClick();  // no file manager service here: its folder opens
  window->miSearchOnVirusTotalClick();
  QElapsedTimer timer;
  timer.start();
  while (shell->Opened.size() < 4 && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(shell->Opened.size(), 4);
  EXPECT_EQ(shell->Opened[0], QUrl::fromLocalFile(file));
  EXPECT_EQ(shell->Opened[1], QUrl::fromLocalFile(file));
  EXPECT_EQ(shell->Opened[2].toLocalFile(), QFileInfo(file).path() + u'/');
  EXPECT_EQ(shell->Opened[3].toString(),
            u"https://www.virustotal.com/gui/file/BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");

  // Two selected: Enter does nothing. SHA-512: no lookup.
  SelectRows(*window, {0, 1});
  EXPECT_FALSE(window->FormKeyDown(Qt::Key_Enter, {}));
  EXPECT_EQ(shell->Opened.size(), 4);
  EXPECT_FALSE(p.Action(miOpen)->isEnabled());
  test::Select(*window, alSha512);
  SelectRows(*window, {0});
  window->PopupMenuPopup();
  EXPECT_FALSE(p.Action(miSearchOnVirusTotal)->isEnabled());
  EXPECT_EQ(p.Action(miCopy)->text(), u"Copy SHA-512");
}

TEST(WindowFileCommands, PopupBelongsToTheWholeWindow) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  // A right click on the toolbar, the menu bar or the status bar opens the list's popup
  // menu, never Qt's own menu that hides the toolbar.
  for (QWidget* place : {static_cast<QWidget*>(p.ToolBar()), static_cast<QWidget*>(window->menuBar()),
                         static_cast<QWidget*>(window->statusBar())}) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), place->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(place, &event);
    EXPECT_EQ(QApplication::activePopupWidget(), p.PopupMenu()) << place->metaObject()->className();
    p.PopupMenu()->hide();
  }
  EXPECT_TRUE(p.ToolBar()->isVisible());
}

// The platform turns the Menu key into a popup request from the keyboard, which the window
// hands to the focus widget; Shift+F10, sent to the real window as a key, opens the popup at the
// same place. F10 without Shift, or with more keys, is not the popup's.
TEST(WindowFileCommands, ShiftF10OpensThePopupMenuAsTheMenuKeyDoes) {
  test::TTwoFiles w;
  w.W.Window->activateWindow();
  QApplication::setActiveWindow(w.W.Window.get());
  w.P.ListView()->setFocus();
  w.Select({1});
  QWindow* window = w.W.Window->windowHandle();
  // The Menu key twice: offscreen, the first popup is placed before its size is known.
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  for (int i = 0; i < 2; ++i) {
    w.P.PopupMenu()->hide();
    QApplication::sendEvent(window, &menuKey);
    ASSERT_EQ(QApplication::activePopupWidget(), w.P.PopupMenu());
  }
  const QPoint menuKeyPlace = w.P.PopupMenu()->pos();
  w.P.PopupMenu()->hide();

  const auto pressF10 = [window](Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, modifiers);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F10, modifiers);
    QApplication::sendEvent(window, &press);
    QApplication::sendEvent(window, &release);
  };
  pressF10(Qt::ShiftModifier);
  ASSERT_EQ(QApplication::activePopupWidget(), w.P.PopupMenu());
  EXPECT_EQ(w.P.PopupMenu()->pos(), menuKeyPlace);
  w.P.PopupMenu()->hide();
  for (Qt::KeyboardModifiers others : {Qt::KeyboardModifiers(), Qt::ShiftModifier | Qt::ControlModifier}) {
    pressF10(others);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << others;
  }
}

TEST(WindowFileCommands, KeysZoomWithinTheLimits) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  QFont font = p.ListView()->font();
  font.setPointSize(74);
  dialogs->FontAnswer = font;
  window->miFontClick();
  EXPECT_TRUE(window->FormKeyDown(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier));
  EXPECT_EQ(p.ListView()->font().pointSize(), 75);
  EXPECT_TRUE(window->FormKeyDown(Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier));  // at the limit, swallowed
  EXPECT_EQ(p.ListView()->font().pointSize(), 75);
  EXPECT_TRUE(window->FormKeyDown(Qt::Key_Minus, Qt::ControlModifier));
  EXPECT_EQ(p.ListView()->font().pointSize(), 74);
  EXPECT_FALSE(window->FormKeyDown(Qt::Key_Minus, {}));  // without Ctrl the key goes on
  EXPECT_EQ(p.ListView()->font().pointSize(), 74);

  // A real key reaches the window before the list, and only once.
  QApplication::setActiveWindow(window.get());
  p.ListView()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), p.ListView());
  QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, u"-"_qs);
  QApplication::sendEvent(p.ListView(), &minus);
  EXPECT_EQ(p.ListView()->font().pointSize(), 73);
}

TEST(WindowFileCommands, AboutCountsAndThenRunsShowTheirTime) {
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  for (int i = 0; i < 5; ++i) window->miAboutClick();
  ASSERT_EQ(dialogs->Informations.size(), 5);
  EXPECT_TRUE(dialogs->Informations[0].startsWith(u"About VELK: VELK "));
  EXPECT_TRUE(dialogs->Informations[0].contains(u"Fast paths on this processor: "));
  dialogs->Files = {dir.Write(u"a"_qs, QByteArray("1"))};
  window->miAddFilesClick();
  WaitForRun(*window);
  EXPECT_TRUE(QRegularExpression(u"^\\d+\\.\\d{3}s$"_qs).match(window->windowTitle()).hasMatch())
      << window->windowTitle().toStdString();
}

// The memory of rows that leave the list goes back to the system, not only to the allocator:
// a cleared list of many rows otherwise keeps most of what it took. Undo holds them until the
// next run.
TEST(WindowMemory, ClearAllAndALargeRemoveGiveTheRowsBack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps freed memory for its own checks, whatever the C library is asked";
#endif
  constexpr int kRows = 200000;
  test::TTempFolder dir;
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = {dir.Write(u"a"_qs, QByteArray("a"))};
  const auto run = [&] {
    window->miAddFilesClick();
    WaitForRun(*window);
  };
  const int64_t empty = ResidentBytes();
  p.ShowRows(ManyRows(kRows));
  const int64_t rowsTook = ResidentBytes() - empty;
  ASSERT_GT(rowsTook, int64_t(40) << 20);
  window->miClearAllClick();
  EXPECT_GT(ResidentBytes() - empty, rowsTook / 2) << "Undo holds the rows";
  run();
  EXPECT_LT(ResidentBytes() - empty, rowsTook / 4) << "of " << rowsTook << " bytes";

  p.ShowRows(ManyRows(kRows));
  const QAbstractItemModel* model = p.ListView()->model();
  p.ListView()->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(kRows - 11, 0)),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window->miRemoveClick();
  ASSERT_EQ(p.Rows().size(), 10u);
  run();
  EXPECT_LT(ResidentBytes() - empty, rowsTook / 4) << "of " << rowsTook << " bytes";
}

// A command's caption is in the command table and its translations in the language table, so the
// two must agree on the key: a key the language table lacks is never translated, and one it
// lists without a command shows no English text. No key, settings bit or shortcut belongs to two
// commands, and a settings bit keeps a check mark.
TEST(WindowCommandTable, EachKeyBitAndShortcutBelongsToOneCommand) {
  const std::span<const TLanguageEntry> language = LanguageTable();
  uint32_t bits = 0;
  QSet<QString> shortcuts;
  for (const TCommandRow& row : TfrmMain::Commands()) {
    SCOPED_TRACE(QString::fromUtf16(row.English).toStdString());
    const QString shortcut = row.Shortcut.Sequence().toString();
    if (!shortcut.isEmpty()) {
      EXPECT_FALSE(shortcuts.contains(shortcut)) << shortcut.toStdString();
      shortcuts.insert(shortcut);
    }
    EXPECT_EQ(bits & row.Option, 0u);
    bits |= row.Option;
    EXPECT_TRUE(!row.Option || row.Check != cmNone);
    if (!row.Key) continue;
    const auto entry = std::find_if(language.begin(), language.end(),
                                    [&row](const TLanguageEntry& e) { return qstrcmp(e.Key, row.Key) == 0; });
    ASSERT_NE(entry, language.end());
    EXPECT_EQ(entry->English, nullptr);
    EXPECT_EQ(CommandOfKey(row.Key), &row);
  }
  for (const TLanguageEntry& entry : language)
    EXPECT_TRUE(entry.English || CommandOfKey(entry.Key)) << entry.Key;
}

}  // namespace
}  // namespace velk
