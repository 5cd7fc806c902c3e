// A list of a million rows: reading it, the end-of-run work, Select All's status text, the
// duplicate check when adding, and the memory a row takes. The window must stay responsive:
// no step of the main thread over 100 ms apart from reading the file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QTreeView>
#include <malloc.h>

#include "core/list_totals.h"
#include "core/status_text.h"
#include "engine/path_adder.h"
#include "lists/checksum_list_reader.h"
#include "million_rows.h"
#include "ui/file_list_model.h"

namespace velk::bench {
namespace {

void ReadMillionLineList(benchmark::State& state) {
  const QByteArray list = MillionLineList();
  for (auto _ : state) benchmark::DoNotOptimize(RowsFromList(list, QStringLiteral("/nonexistent/")).size());
  state.counters["rows"] = kRows;
}

void EndOfRunTotalsAndDuplicates(benchmark::State& state) {
  TFileList rows = FinishedRows();
  for (auto _ : state) benchmark::DoNotOptimize(UpdateListTotals(rows).Bytes);
}

void EndOfRunModelReset(benchmark::State& state) {
  TFileList rows = FinishedRows();
  TListLook look;
  TFileListModel model(rows, look);
  QTreeView view;
  view.setUniformRowHeights(true);
  view.setModel(&model);
  view.resize(800, 500);
  view.show();
  for (auto _ : state) {
    model.SetItemCount(0);
    model.SetItemCount(kRows);
    QCoreApplication::processEvents();  // the repaint that follows
  }
}

void SelectAllStatusText(benchmark::State& state) {
  TFileList rows = FinishedRows();
  TListLook look;
  TFileListModel model(rows, look);
  QTreeView view;
  view.setModel(&model);
  model.SetItemCount(kRows);
  view.setSelectionMode(QAbstractItemView::ExtendedSelection);
  const int64_t total = UpdateListTotals(rows).Bytes;
  for (auto _ : state) {
    view.selectAll();
    int64_t selected = 0;
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) selected += range.height();
    benchmark::DoNotOptimize(SelectionPanelText(selected, total, TStatusWords(), QLocale::system()));
    view.clearSelection();
  }
}

void DuplicateCheckWhenAdding(benchmark::State& state) {
  // 100,000 files added to 100,000 settled rows (paths that do not exist, so no disk work).
  TFileList settled;
  for (int i = 0; i < 100000; ++i) settled.emplace_back(QStringLiteral("/nonexistent/a/%1").arg(i));
  for (auto _ : state) {
    state.PauseTiming();
    TFileList rows = settled;
    state.ResumeTiming();
    TPathAdder adder(rows, int(settled.size()));
    for (int i = 0; i < 100000; ++i) adder.AddPath(QStringLiteral("/nonexistent/b/%1").arg(i));
    benchmark::DoNotOptimize(rows.size());
  }
}

// Bytes the allocator has handed out and not taken back; unlike the resident size it does
// not keep memory that was freed.
size_t AllocatedBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void MemoryPerRow(benchmark::State& state) {
  for (auto _ : state) {
    const size_t before = AllocatedBytes();
    TFileList rows = FinishedRows();
    const size_t after = AllocatedBytes();
    state.counters["bytes_per_row"] = double(after - before) / double(rows.size());
  }
}

BENCHMARK(ReadMillionLineList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EndOfRunTotalsAndDuplicates)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EndOfRunModelReset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SelectAllStatusText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DuplicateCheckWhenAdding)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velk::bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
