#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::WaitForRun;

QString NameOf(QAccessibleInterface* cell) { return cell ? cell->text(QAccessible::Name) : u"(none)"_qs; }

// A reader meets the list as a table: it reads a row cell by cell under the column headers,
// and its focus and selection events, which number the headers first, name the cells read.
TEST(ListAccessible, TheListIsATableOfItsRows) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  test::TTempFolder dir;
  dialogs->Files = {dir.Write(u"a.bin"_qs, QByteArray("abc")), dir.PathOf(u"gone.bin"_qs)};
  window->miAddFilesClick();
  WaitForRun(*window);
  ASSERT_EQ(p.Rows().size(), 2u);

  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(p.ListView());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::Table);
  EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
  QAccessibleTableInterface* table = list->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 2);
  ASSERT_EQ(table->columnCount(), kColumnCount);
  EXPECT_EQ(list->childCount(), 3 * kColumnCount);

  EXPECT_EQ(NameOf(table->cellAt(0, lcName)), u"a.bin");
  EXPECT_EQ(NameOf(table->cellAt(0, lcDigest)), p.Rows()[0].Digest.Text());
  EXPECT_EQ(NameOf(table->cellAt(1, lcName)), u"gone.bin, Could not be read");
  EXPECT_EQ(table->cellAt(2, lcName), nullptr);

  QAccessibleInterface* digest = table->cellAt(1, lcDigest);
  EXPECT_EQ(digest->role(), QAccessible::Cell);
  EXPECT_EQ(digest->parent(), list);
  const int index = list->indexOfChild(digest);
  EXPECT_EQ(index, 2 * kColumnCount + lcDigest);
  EXPECT_EQ(list->child(index), digest);
  QAccessibleTableCellInterface* cell = digest->tableCellInterface();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->rowIndex(), 1);
  EXPECT_EQ(cell->columnIndex(), lcDigest);
  ASSERT_EQ(cell->columnHeaderCells().size(), 1);
  EXPECT_EQ(cell->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(NameOf(cell->columnHeaderCells()[0]), u"SHA-256");
  EXPECT_EQ(list->child(lcSize)->text(QAccessible::Name), u"Size");

  // The current cell is the focus a reader follows, and a selected row reads as selected.
  window->activateWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), p.ListView());
  p.ListView()->setCurrentIndex(p.Model().index(1, lcName));
  EXPECT_EQ(list->focusChild(), table->cellAt(1, lcName));
  EXPECT_TRUE(table->cellAt(1, lcName)->state().focused);
  EXPECT_EQ(table->selectedRows(), QList<int>{1});
  EXPECT_TRUE(table->cellAt(1, lcSize)->state().selected);
  EXPECT_FALSE(table->cellAt(0, lcSize)->state().selected);
}

// Rows a reader walked before the list shrank are gone from it, and a cell kept across a
// reset reads the row now at its place.
TEST(ListAccessible, CellsFollowTheRowsAfterAReset) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  test::TTempFolder dir;
  dialogs->Files = {dir.Write(u"b"_qs, QByteArray("b")), dir.Write(u"a"_qs, QByteArray("a"))};
  window->miAddFilesClick();
  WaitForRun(*window);
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(p.ListView())->tableInterface();
  ASSERT_EQ(table->rowCount(), 2);
  QAccessibleInterface* second = table->cellAt(1, lcName);
  EXPECT_EQ(NameOf(second), p.Rows()[1].Name().toString());

  window->ListViewColumnClick(lcName);  // sorting by name puts "a" first
  ASSERT_EQ(p.Rows()[1].Name(), u"b");
  EXPECT_EQ(NameOf(table->cellAt(1, lcName)), u"b");

  window->miClearAllClick();
  EXPECT_EQ(table->rowCount(), 0);
  EXPECT_EQ(table->cellAt(1, lcName), nullptr);
}

}  // namespace
}  // namespace velk
