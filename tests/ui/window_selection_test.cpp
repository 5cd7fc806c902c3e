/*
 * Tests the window's selection commands. The first test runs a table of commands in order on five
 * preset rows, checking the selected rows and the status text after each. The second writes three
 * identical files with staggered modification times and a unique file, loads them, and checks that
 * Select Duplicates sorts by digest and selects, indenting only their name cells, all copies but
 * the oldest.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include "platform/native_path.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::Row;
using test::SelectedRows;
using test::WaitForRun;

TEST(WindowSelection, CommandsSelectByStateAndInvert) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  // The sizes are 1024, 1, -1, 2 and 1024. The error row's -1 is not added to a total: Select
  // Failed shows 1 byte, not 0.
  p.ShowRows({Row(u"/v1"_qs, fsVerified, 1024), Row(u"/f"_qs, fsFailed, 1), Row(u"/e"_qs, fsError, -1),
              Row(u"/n"_qs, fsNone, 2), Row(u"/v2"_qs, fsVerified, 1024)});
  // Each command acts on the selection left by the step before, so the order matters. For example,
  // the second Invert turns {1, 2} into {0, 3, 4}.
  struct Step {
    void (TfrmMain::*command)();
    std::vector<int> selected;
    const char* status;
  } steps[] = {
      {&TfrmMain::miInvertSelectionClick, {0, 1, 2, 3, 4}, "Selected 5 files, 2.00 KB"},  // nothing selected: all
      {&TfrmMain::miSelectVerifiedClick, {0, 4}, "Selected 2 files, 2.00 KB"},
      {&TfrmMain::miSelectFailedClick, {1, 2}, "Selected 2 files, 1 bytes"},  // error rows too
      {&TfrmMain::miInvertSelectionClick, {0, 3, 4}, "Selected 3 files, 2.00 KB"},
      {&TfrmMain::miSelectAllClick, {0, 1, 2, 3, 4}, "Selected 5 files, 2.00 KB"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.status);
    (window.get()->*step.command)();
    EXPECT_EQ(SelectedRows(*window), step.selected);
    EXPECT_EQ(p.StatusPanelText(0), QString::fromUtf8(step.status));
    EXPECT_FALSE(p.Busy());
  }
}

TEST(WindowSelection, SelectDuplicatesLeavesTheFirstOfEachRun) {
  test::TTempFolder dir;
  QStringList copies;
  for (int i = 0; i < 3; ++i) {
    copies.append(dir.Write(QStringLiteral("copy%1.bin").arg(i), QByteArray("same bytes")));
    // copy2 is the oldest: it stays unselected.
    const utimbuf times{0, time_t(1700000000 - 1000 * i)};
    // Asserted, since without these times no copy is surely the oldest.
    ASSERT_EQ(utime(NativeFromPath(copies.back()).constData(), &times), 0);
  }
  const QString unique = dir.Write(u"unique.bin"_qs, QByteArray("other"));
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  dialogs->Files = {copies[0], unique, copies[1], copies[2], unique};  // unique twice under one path
  window->miAddFilesClick();
  WaitForRun(*window);
  // Five rows: the path given twice gives two rows.
  ASSERT_EQ(p.Rows().size(), 5u);

  window->miSelectDuplicatesClick();
  EXPECT_EQ(p.SortColumn(), lcDigest);
  EXPECT_FALSE(p.SortDescending());
  std::vector<QString> selected;
  for (int row : SelectedRows(*window)) selected.push_back(p.Rows()[size_t(row)].Name().toString());
  EXPECT_EQ(selected, (std::vector<QString>{u"copy1.bin"_qs, u"copy0.bin"_qs}));
  for (size_t i = 0; i < p.Rows().size(); ++i) {
    const TFileEntry& row = p.Rows()[i];
    const bool indented = p.Model().data(p.Model().index(int(i), 0), TFileListModel::IndentRole).toBool();
    EXPECT_EQ(indented, row.Name() == u"copy1.bin" || row.Name() == u"copy0.bin") << row.Name().toString().toStdString();
    // The selected copies are marked by IndentRole in column 0 only.
    for (int column = 1; column < kColumnCount; ++column)  // only the name moves right
      EXPECT_FALSE(p.Model().data(p.Model().index(int(i), column), TFileListModel::IndentRole).toBool());
  }
}

}  // namespace
}  // namespace velk
