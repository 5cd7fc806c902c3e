// Saving a list of a million rows: the checksum list and the CSV table Save As writes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/locale_text.h"
#include "lists/list_writer.h"

namespace velk::bench {
namespace {

constexpr int kRows = 1000000;

// Rows as a photo library gives them: modification times spread over three years, so the
// times cross daylight-saving changes and take many distinct days and seconds.
TFileList MillionRows() {
  TFileList rows;
  rows.reserve(kRows);
  constexpr uint64_t kJan2023 = 133170048000000000ull;  // 100 ns units since 1601
  for (int i = 0; i < kRows; ++i) {
    const QString folder = QStringLiteral("/home/user/photos/2024/folder%1/").arg(i % 1000);
    const QString name = QStringLiteral("IMG_%1.jpg").arg(i);
    TFileEntry& row = rows.emplace_back(folder + name, QString());
    row.FindName();
    // Held as a worker leaves it: the digest's bytes.
    row.Digest = TDigestCell::OfText(QString::number(uint64_t(i) * 0x9E3779B97F4A7C15ull, 16).rightJustified(64, u'0').toUpper());
    row.FileType = QStringLiteral("JPEG image");
    row.Size = int64_t(i % 5000) * 1000 + 17;
    row.Modified = kJan2023 + uint64_t(i) * 947'000'000ull % (uint64_t(3) * 365 * 86400 * 10'000'000);
    row.State = fsVerified;
  }
  return rows;
}

void SaveMillionRowsAsCsv(benchmark::State& state) {
  const TFileList rows = MillionRows();
  for (auto _ : state) {
    const TLocaleText texts;  // made per save, as the window does
    benchmark::DoNotOptimize(CsvBytes(rows, EnglishCsvCaptions(QStringLiteral("SHA-256")), texts).size());
  }
}

void SaveMillionRowsAsList(benchmark::State& state) {
  const TFileList rows = MillionRows();
  for (auto _ : state) {
    const TLocaleText texts;
    benchmark::DoNotOptimize(
        ChecksumListBytes(rows, {QStringLiteral("SHA-256"), texts.Now()}, {QStringLiteral("/home/user/"), {}}, texts)
            .size());
  }
}

}  // namespace
}  // namespace velk::bench

BENCHMARK(velk::bench::SaveMillionRowsAsCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(velk::bench::SaveMillionRowsAsList)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
