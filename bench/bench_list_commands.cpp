// The window's commands on a million rows, timed on the main thread with the repaint that
// follows: the seven column sorts, the five selection commands, Remove of every second row
// and the popup menu's opening rules. One row in a hundred failed and one in a thousand
// could not be read; the selection commands are also timed on rows that alternate between
// verified and failed, where they select half a million separate runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <algorithm>
#include <random>

#include "core/entry_compare.h"
#include "million_rows.h"
#include "offscreen_window.h"
#include "ui/frmmain.h"
#include "window_probe.h"

namespace velk::bench {
namespace {

TfrmMain* Window = nullptr;
TfrmMainProbe* Probe = nullptr;
TFileList Pristine;  // the rows in their first order

TFileList Alternating;  // the same rows, verified and failed by turns

TFileList CommandRows() {
  TFileList rows = FinishedRows();
  const QString types[] = {QStringLiteral("JPEG image"), QStringLiteral("PNG image"), QStringLiteral("PDF document"),
                           QStringLiteral("Plain text document")};
  for (size_t i = 0; i < rows.size(); ++i) {
    TFileEntry& row = rows[i];
    row.State = i % 100 == 37 ? fsFailed : i % 1000 == 501 ? fsError : fsVerified;
    row.FileType = types[i % 4];
    row.Modified = 133000000000000000ULL + (i * 7919 % 100000) * 10000000ULL;
    if (i % 10 == 9) {  // one file in ten is a copy of the one before it
      row.Digest = rows[i - 1].Digest;
      row.Size = rows[i - 1].Size;
      row.State = rows[i - 1].State;
    }
  }
  return rows;
}

// `rows` in the window as a finished run leaves them: unsorted, nothing selected.
void ShowRows(TFileList rows) {
  Probe->ShowRows(std::move(rows));
  QCoreApplication::processEvents();
}

// The rows in a new random order.
TFileList Shuffled(TFileList rows) {
  static std::mt19937 random(1);
  std::shuffle(rows.begin(), rows.end(), random);
  return rows;
}

void Finish() { QCoreApplication::processEvents(); }

void SortByColumn(benchmark::State& state, int id) {
  for (auto _ : state) {
    state.PauseTiming();
    ShowRows(Shuffled(Pristine));
    state.ResumeTiming();
    Window->ListViewColumnClick(id);
    Finish();
  }
}

// References in the same run: a stable sort of the rows through the row comparison alone,
// and Qt's own Select All of the view.
void ReferenceRowComparisonSort(benchmark::State& state, int id) {
  TFileList rows;
  for (auto _ : state) {
    state.PauseTiming();
    rows = Shuffled(Pristine);
    state.ResumeTiming();
    std::stable_sort(rows.begin(), rows.end(),
                     [id](const TFileEntry& a, const TFileEntry& b) { return CompareEntries(a, b, id, false) < 0; });
  }
}

void ReferenceQtSelectAll(benchmark::State& state) {
  ShowRows(Pristine);
  for (auto _ : state) {
    state.PauseTiming();
    Probe->ListView()->selectionModel()->clear();
    Finish();
    state.ResumeTiming();
    Probe->ListView()->selectAll();
    Finish();
  }
}

void SelectDuplicates(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ShowRows(Shuffled(Pristine));
    state.ResumeTiming();
    Window->miSelectDuplicatesClick();
    Finish();
  }
  state.counters["selected"] = double(Probe->SelectedCount());
}

// A selection command from no selection (or, for Invert, from Select Verified's half million runs).
void SelectionCommand(benchmark::State& state, const TFileList* rows, void (TfrmMain::*command)(),
                      void (TfrmMain::*before)()) {
  ShowRows(*rows);
  for (auto _ : state) {
    state.PauseTiming();
    Probe->ListView()->selectionModel()->clear();
    if (before) (Window->*before)();
    Finish();
    state.ResumeTiming();
    (Window->*command)();
    Finish();
  }
  state.counters["selected"] = double(Probe->SelectedCount());
}

void SelectEverySecondRow() {
  QItemSelection selection;
  const TFileListModel& model = Probe->Model();
  for (int i = 0; i < model.ItemCount(); i += 2)
    selection.append(QItemSelectionRange(model.index(i, 0), model.index(i, kColumnCount - 1)));
  Probe->ListView()->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void RemoveEverySecondRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ShowRows(Pristine);
    SelectEverySecondRow();
    Finish();
    state.ResumeTiming();
    Window->miRemoveClick();
    Finish();
  }
  state.counters["rows_left"] = double(Probe->Rows().size());
}

void PopupRules(benchmark::State& state, void (*select)()) {
  ShowRows(Pristine);
  select();
  Finish();
  for (auto _ : state) Window->PopupMenuPopup();
  state.counters["selected"] = double(Probe->SelectedCount());
}

void Register() {
  const char* columns[kColumnCount] = {"Name", "Digest", "Target", "Size", "Type", "Modified", "Path"};
  for (int id = 0; id < kColumnCount; ++id)
    benchmark::RegisterBenchmark((std::string("SortBy") + columns[id]).c_str(), SortByColumn, id)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("ReferenceRowComparisonSortByDigest", ReferenceRowComparisonSort, lcDigest)
      ->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("ReferenceRowComparisonSortByPath", ReferenceRowComparisonSort, lcPath)
      ->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("SelectDuplicates", SelectDuplicates)->Unit(benchmark::kMillisecond)->Iterations(3);
  const struct {
    const char* Name;
    void (TfrmMain::*Command)();
    void (TfrmMain::*Before)();
  } selections[] = {
      {"SelectAll", &TfrmMain::miSelectAllClick, nullptr},
      {"SelectVerified", &TfrmMain::miSelectVerifiedClick, nullptr},
      {"SelectFailed", &TfrmMain::miSelectFailedClick, nullptr},
      {"InvertSelection", &TfrmMain::miInvertSelectionClick, &TfrmMain::miSelectVerifiedClick},
  };
  benchmark::RegisterBenchmark("ReferenceQtSelectAll", ReferenceQtSelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);
  for (const auto& s : selections) {
    benchmark::RegisterBenchmark(s.Name, SelectionCommand, &Pristine, s.Command, s.Before)
        ->Unit(benchmark::kMillisecond)->Iterations(5);
    if (s.Command != &TfrmMain::miSelectAllClick)
      benchmark::RegisterBenchmark((std::string(s.Name) + "HalfMillionRuns").c_str(), SelectionCommand, &Alternating,
                                   s.Command, s.Before)
          ->Unit(benchmark::kMillisecond)->Iterations(3);
  }
  benchmark::RegisterBenchmark("RemoveEverySecondRow", RemoveEverySecondRow)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("PopupRulesHalfMillionRuns", PopupRules, &SelectEverySecondRow)
      ->Unit(benchmark::kMillisecond)->Iterations(20);
}

}  // namespace
}  // namespace velk::bench

int main(int argc, char** argv) {
  velk::bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  velk::TfrmMain window;
  velk::bench::ShowBenchWindow(window);
  velk::TfrmMainProbe probe(window);
  velk::bench::Window = &window;
  velk::bench::Probe = &probe;
  velk::bench::Pristine = velk::bench::CommandRows();
  velk::bench::Alternating = velk::bench::Pristine;
  for (size_t i = 0; i < velk::bench::Alternating.size(); ++i)
    velk::bench::Alternating[i].State = i % 2 ? velk::fsFailed : velk::fsVerified;
  velk::bench::Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  velk::bench::ShowRows({});
  return 0;
}
