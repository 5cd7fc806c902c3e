// The view options and the clipboard on a million rows, on the main thread: Uppercase Hashes
// off and on (with the repaint that follows), painting a screen of rows with and without a
// row matching the clipboard, and what a clipboard change costs before its repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>

#include "million_rows.h"
#include "offscreen_window.h"
#include "ui/frmmain.h"
#include "window_probe.h"

namespace velk::bench {
namespace {

TfrmMain* Window = nullptr;
const TfrmMainProbe* Probe = nullptr;

void Finish() { QCoreApplication::processEvents(); }

void UppercaseHashesOffAndOn(benchmark::State& state) {
  for (auto _ : state) {
    Probe->Action(miUppercaseHashes)->trigger();  // off: every digest to lower case
    Finish();
  }
  state.counters["checked"] = Probe->Action(miUppercaseHashes)->isChecked();
}

// One screen of rows painted; with `match`, the clipboard holds the digest of a visible row.
void PaintScreen(benchmark::State& state, bool match) {
  QApplication::clipboard()->setText(match ? Probe->Rows()[3].Digest.Text() : QStringLiteral("no digest"));
  Finish();
  for (auto _ : state) Probe->ListView()->viewport()->repaint();
}

void ClipboardChange(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QApplication::clipboard()->setText(Probe->Rows()[size_t(i++ % 1000)].Digest.Text());
    state.ResumeTiming();
    emit QApplication::clipboard()->dataChanged();  // the window reads the clipboard once
  }
}

BENCHMARK(UppercaseHashesOffAndOn)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(PaintScreen, WithoutMatch, false)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(PaintScreen, WithMatch, true)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(ClipboardChange)->Unit(benchmark::kMicrosecond)->Iterations(200);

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
  probe.ShowRows(velk::bench::FinishedRows());
  QCoreApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  probe.ShowRows({});
  return 0;
}
