// Resident memory of the window with a million rows, and after the commands that drop them:
// Clear All, a Remove of all but ten rows, and a Load List that replaces the million rows.
// The reference in the same run: a million rows freed without handing the memory back.
#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>

#include "million_rows.h"
#include "offscreen_window.h"
#include "platform/process_memory.h"
#include "ui/frmmain.h"
#include "window_probe.h"

namespace velk::bench {
namespace {

double Megabytes(int64_t bytes) { return double(bytes) / 1e6; }

void Report(const char* what, int64_t bytes) { std::printf("%-52s %8.0f MB\n", what, Megabytes(bytes)); }

void ShowRows(TfrmMain& window, TFileList rows) {
  TfrmMainProbe(window).ShowRows(std::move(rows));
  QCoreApplication::processEvents();
}

void WaitForRun(TfrmMain& window) {
  while (TfrmMainProbe(window).Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace
}  // namespace velk::bench

int main(int argc, char** argv) {
  using namespace velk;
  using namespace velk::bench;
  UseOffscreenPlatform();
  QApplication app(argc, argv);
  TfrmMain window;
  ShowBenchWindow(window);
  QCoreApplication::processEvents();

  {
    TFileList rows = FinishedRows();
    Report("reference: a million rows made", ResidentBytes());
    rows = TFileList();
    Report("reference: freed, kept by the allocator", ResidentBytes());
    ReturnFreedMemory();
    Report("reference: handed back", ResidentBytes());
  }

  Report("empty window", ResidentBytes());
  ShowRows(window, FinishedRows());
  Report("a million rows", ResidentBytes());
  window.miClearAllClick();
  Report("after Clear All", ResidentBytes());

  ShowRows(window, FinishedRows());
  Report("a million rows again", ResidentBytes());
  QTreeView* view = TfrmMainProbe(window).ListView();
  const QAbstractItemModel* model = view->model();
  view->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(kRows - 11, 0)),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window.miRemoveClick();
  Report("after Remove of all but ten rows", ResidentBytes());

  ShowRows(window, FinishedRows());
  Report("a million rows again", ResidentBytes());
  QTemporaryDir folder;
  const QString list = folder.filePath(QStringLiteral("ten.sha256"));
  QFile file(list);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  for (int i = 0; i < 10; ++i)
    file.write(QByteArray(64, 'a') + " *missing" + QByteArray::number(i) + "\r\n");
  file.close();
  window.LoadChecksumList(list, true);
  WaitForRun(window);
  Report("after Load List of ten rows", ResidentBytes());
  ShowRows(window, {});
  return 0;
}
