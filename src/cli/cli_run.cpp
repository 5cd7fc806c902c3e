#include "cli/cli_run.h"

#include "core/algorithm_catalogue.h"
#include "engine/algorithm_dispatch.h"
#include "engine/path_adder.h"
#include "platform/native_path.h"
#include "platform/processor_count.h"

namespace velk {

QByteArray FormatResultLine(const TFileEntry& row) {
  if (row.State == fsError) return "; " + NativeFromPath(row.Path) + ": " + row.Digest.toUtf8() + '\n';
  return row.Digest.toUtf8() + " *" + NativeFromPath(row.Path) + '\n';
}

const FileList& TCliRun::Hash() {
  TPathAdder adder(Files, 0);
  for (const QString& path : Options.Paths) adder.AddPath(path);

  const bool caseApplies = CaseApplies(Options.Algorithm, Options.Encoding);
  const TWorkerParams params{Options.Algorithm, Options.Encoding, caseApplies, caseApplies && Options.Lowercase};
  RunningWorkers = Options.Workers > 0 ? Options.Workers : ProcessorCount();
  NextJobCounter.store(0, std::memory_order_relaxed);
  StartWorkers(*this, params, RunningWorkers);
  Loop.exec();
  return Files;
}

void TCliRun::WorkerTerminated(TthdWorker*) {
  if (--RunningWorkers == 0) Loop.quit();
}

int RunCli(const TCliOptions& options, FILE* out) {
  if (options.ShowHelp) {
    fputs(CliUsage().toUtf8().constData(), out);
    return 0;
  }
  if (options.ListAlgorithms) {
    for (int i = 0; i < kAlgorithmCount; ++i)
      if (IsAlgorithmAvailable(i)) fprintf(out, "%.*s\n", int(AlgorithmInfo(i).Name.size()), AlgorithmInfo(i).Name.data());
    return 0;
  }
  TCliRun run(options);
  bool anyError = false;
  for (const TFileEntry& row : run.Hash()) {
    const QByteArray line = FormatResultLine(row);
    fwrite(line.constData(), 1, size_t(line.size()), out);
    anyError |= row.State == fsError;
  }
  fflush(out);
  return anyError ? 1 : 0;
}

}  // namespace velk
