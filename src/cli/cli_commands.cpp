#include "cli/cli_commands.h"

#include <unistd.h>

#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/cli_stream.h"
#include "core/algorithm_catalogue.h"
#include "engine/path_adder.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_decision.h"
#include "lists/list_folder.h"
#include "lists/save_file.h"
#include "lists/written_path.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/native_path.h"

namespace velk {
namespace {

constexpr int kExitOk = 0, kExitFailure = 1;

void Write(FILE* f, const QByteArray& bytes) { fwrite(bytes.constData(), 1, size_t(bytes.size()), f); }

void Complain(FILE* err, const QString& subject, const QString& message) {
  Write(err, "velk-cli: " + NativeFromPath(subject) + ": " + message.toUtf8() + '\n');
}

TWorkerParams ParamsFor(int algorithm, int encoding, bool lowercase) {
  const bool caseApplies = CaseApplies(algorithm, encoding);
  return {algorithm, encoding, caseApplies, caseApplies && lowercase};
}

bool ShowsProgress(FILE* err) { return isatty(fileno(err)) != 0; }

// Where -o writes, fixed before a list's folder becomes the current folder.
struct TOutputTarget {
  QString Path;
  QString Folder;
};

TOutputTarget OutputTarget(const TCliOptions& options) {
  if (options.Output.isEmpty()) return {};
  return {AbsolutePath(options.Output, CurrentFolder()), ListFolderOf(options.Output)};
}

// Writes the rows to the -o file as a checksum list or CSV; false after reporting a failure.
bool WriteOutput(const FileList& rows, const TOutputTarget& target, TCliListFormat format, FILE* err) {
  format.ListFolder = target.Folder;
  const QString error = SaveFileReplacing(target.Path, CliListBytes(rows, format, TLocaleText()));
  if (!error.isEmpty()) Complain(err, target.Path, error);
  return error.isEmpty();
}

int HashPaths(const TCliOptions& options, TCliStream& out, FILE* err) {
  const TOutputTarget target = OutputTarget(options);
  const QString base = CurrentFolder();
  TCliRun run(options.Workers, ShowsProgress(err));
  TPathAdder adder(run.Files(), 0);
  for (const QString& path : options.Paths) adder.AddPath(path);
  run.Hash(ParamsFor(options.Algorithm, options.Encoding, options.Lowercase));

  const FileList& rows = run.Files();
  bool anyError = false;
  for (const TFileEntry& row : rows) anyError |= row.State == fsError;
  const TCliListFormat format{options.Csv, options.Algorithm, options.Encoding, {}, base};
  if (!target.Path.isEmpty()) {
    for (const TFileEntry& row : rows)
      if (row.State == fsError) Complain(err, row.Path, row.Digest);
    if (!WriteOutput(rows, target, format, err)) return kExitFailure;
  } else if (options.Csv) {
    out.Write(CliListBytes(rows, format, TLocaleText()));
  } else {
    for (const TFileEntry& row : rows) out.Write(FormatResultLine(row));
  }
  return anyError ? kExitFailure : kExitOk;
}

int CheckList(const TCliOptions& options, TCliStream& out, FILE* err) {
  const TOutputTarget target = OutputTarget(options);
  QByteArray bytes;
  QString error;
  if (!ReadListFile(options.CheckList, bytes, error)) {
    Complain(err, options.CheckList, error);
    return kExitFailure;
  }
  // As the window's Load List: the header, else the extension, else the selection in force.
  const TListDecision decision = DecideListLoad(options.CheckList, bytes.first(std::min<qsizetype>(bytes.size(), 32)),
                                                true, {options.Algorithm, options.Encoding});
  const TListAlgorithm selection = decision.Selection;
  const QString folder = ListFolderOf(options.CheckList);
  TCliRun run(options.Workers, ShowsProgress(err));
  if (!ReadListRows(bytes, folder, run.Files(), error)) {
    Complain(err, options.CheckList, error);
    return kExitFailure;
  }
  bytes = QByteArray();
  if (run.Files().empty()) {
    Complain(err, options.CheckList, QStringLiteral("no checksum lines found"));
    return kExitFailure;
  }
  // Relative names are opened by the workers as written, from the list's folder.
  if (const QString entered = EnterFolder(folder); !entered.isEmpty()) {
    Complain(err, folder, entered);
    return kExitFailure;
  }
  run.Hash(ParamsFor(selection.Algorithm, selection.Encoding, options.Lowercase));

  TCheckCounts counts;
  for (const TFileEntry& row : run.Files()) {
    counts.Add(row);
    out.Write(FormatCheckLine(row));
  }
  out.Write(FormatCheckSummary(counts));
  bool written = true;
  if (!target.Path.isEmpty())
    written = WriteOutput(run.Files(), target, {options.Csv, selection.Algorithm, selection.Encoding, {}, folder}, err);
  return counts.AllVerified() && written ? kExitOk : kExitFailure;
}

}  // namespace

int RunCli(const TCliOptions& options, FILE* out, FILE* err) {
  int status = kExitOk;
  TCliStream stream(out);
  if (options.ShowHelp) {
    stream.Write(CliUsage().toUtf8());
  } else if (options.ListAlgorithms) {
    for (int i = 0; i < kAlgorithmCount; ++i) stream.Write(AlgorithmName(i).toUtf8() + '\n');
  } else {
    status = options.CheckList.isEmpty() ? HashPaths(options, stream, err) : CheckList(options, stream, err);
  }
  if (const int error = stream.Finish()) {
    Complain(err, QStringLiteral("write error"), ErrorText(error));
    status = kExitFailure;
  }
  fflush(err);
  return status;
}

}  // namespace velk
