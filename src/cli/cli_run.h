#pragma once
// One velk-cli run: the rows, the workers, and the lines printed for them.

#include <QByteArray>
#include <QEventLoop>
#include <QObject>
#include <atomic>
#include <cstdio>

#include "cli/cli_options.h"
#include "core/file_entry.h"
#include "engine/worker.h"

namespace velk {

// "DIGEST *PATH", or "; PATH: MESSAGE" for a row in error; the path in its original bytes.
QByteArray FormatResultLine(const TFileEntry& row);

class TCliRun : public QObject, public TWorkerHost {
 public:
  explicit TCliRun(const TCliOptions& options) : Options(options) {}

  // Adds the paths, hashes every row and returns them in list order.
  const FileList& Hash();

  QObject* HostObject() override { return this; }
  FileList& Rows() override { return Files; }
  std::atomic<int32_t>& NextJob() override { return NextJobCounter; }
  const std::atomic<bool>& Closing() const override { return ClosingFlag; }
  void SetCurrentPath(const QString&) override {}
  void IncrementJobsDone() override { ++JobsDone; }
  void WorkerTerminated(TthdWorker* sender) override;

 private:
  const TCliOptions Options;
  FileList Files;
  std::atomic<int32_t> NextJobCounter{0};
  std::atomic<bool> ClosingFlag{false};
  int RunningWorkers = 0;
  int JobsDone = 0;
  QEventLoop Loop;
};

// Runs velk-cli with parsed options; returns the exit status.
int RunCli(const TCliOptions& options, FILE* out);

}  // namespace velk
