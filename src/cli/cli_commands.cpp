#include "cli/cli_commands.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "cli/check_rows.h"
#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/cli_stream.h"
#include "core/algorithm_catalogue.h"
#include "engine/path_adder.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_decision.h"
#include "lists/list_load.h"
#include "lists/list_paths.h"
#include "lists/list_writer.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/file_identity.h"
#include "platform/native_path.h"
#include "platform/path_join.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

constexpr int kExitOk = 0, kExitFailure = 1, kExitUsage = 2;

void Write(FILE* f, const QByteArray& bytes) { fwrite(bytes.constData(), 1, size_t(bytes.size()), f); }

void Complain(FILE* err, const QString& subject, const QString& message) {
  const QByteArray line = "velk-cli: " + NativeFromPath(subject) + ": " + message.toUtf8() + '\n';
  Write(err, isatty(fileno(err)) ? ForTerminal(line) : line);
}

// A line of its own on standard error, about no one file.
void Note(FILE* err, const QString& message) {
  const QByteArray line = "velk-cli: " + message.toUtf8() + '\n';
  Write(err, isatty(fileno(err)) ? ForTerminal(line) : line);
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
bool WriteOutput(const TFileList& rows, const TOutputTarget& target, TCliListFormat format, FILE* err) {
  format.ListFolder = target.Folder;
  const QString error = SaveFileReplacing(target.Path, CliListBytes(rows, format, TLocaleText()));
  if (!error.isEmpty()) Complain(err, target.Path, error);
  return error.isEmpty();
}

// Writes the lines --gnu prints to the -o file; false after reporting a failure.
bool WriteGnuOutput(const TFileList& rows, const TOutputTarget& target, TAlgorithm algorithm, FILE* err) {
  // The names as given, as the tools write them.
  const QString error = SaveFileReplacing(target.Path, GnuListBytes(rows, {}, algorithm).Bytes);
  if (!error.isEmpty()) Complain(err, target.Path, error);
  return error.isEmpty();
}

// A path read as a stream: "-" for standard input, or a named pipe or device the user named
// (<(command), /dev/stdin). Met in a folder walk, those are refused: a walk must never wait.
bool IsStreamArgument(const QString& path) { return path == u"-" || IsStreamPath(path); }

// The paths as rows, stream arguments as stream rows, the rest as files and folders; a walk
// leaves out `excluded` (the list being written). With `whileHashing`, the rows go to the
// workers as they are added.
void AddPaths(const QStringList& paths, const std::optional<TFileId>& excluded, TCliRun& run, bool whileHashing) {
  TPathAdder adder(run.Files(), 0);
  adder.Excluded = excluded;
  if (whileHashing) {
    adder.OnRowsAdded = [&run] { run.Hashing().PublishRows(); };
    adder.BeforeGrowth = [&run] { run.Hashing().GrowRows(); };
  }
  for (const QString& path : paths) {
    if (IsStreamArgument(path)) {
      run.SetStreamRow(int32_t(run.Files().size()));
      run.Files().emplace_back(path);
    } else {
      adder.AddPath(path);
    }
  }
}

// The file -o writes when it exists already: a new list of a folder must not hold the old one.
std::optional<TFileId> ExistingOutput(const TOutputTarget& target) {
  TFileId id;
  if (target.Path.isEmpty() || !IdentifyFile(target.Path, id)) return std::nullopt;
  return id;
}

// Prints each row's line as it finishes (unless the rows go to a file or CSV), and reports
// the files that could not be read on standard error.
void StreamHashLines(const TCliOptions& options, bool printsLines, TCliRun& run, TCliStream& out, FILE* err,
                     bool& anyError) {
  run.OnRowDone = [&, printsLines](const TFileEntry& row) {
    const bool failed = row.State == fsError;
    anyError |= failed;
    if (failed) Complain(err, row.Path, row.Digest.Text());
    if (!printsLines) return;
    if (!options.Gnu)
      out.WriteLine(FormatResultLine(row));
    else if (!failed)
      out.WriteLine(GnuListLine(row, row.Path, options.Choice.Algorithm));
  };
  run.OnRowsDone = [&out] { out.Flush(); };
}

int HashPaths(const TCliOptions& options, TCliStream& out, FILE* err) {
  const TOutputTarget target = OutputTarget(options);
  const QString base = CurrentFolder();
  const bool showsProgress = ShowsProgress(err);
  TCliRun run(options.Workers, showsProgress);
  bool anyError = false;
  StreamHashLines(options, target.Path.isEmpty() && !options.Csv, run, out, err, anyError);
  TWorkerParams params{options.Choice};
  params.Choice.Lowercase |= options.Gnu;  // the tools' form is lower-case hex
  const std::optional<TFileId> excluded = ExistingOutput(target);
  if (!showsProgress && std::none_of(options.Paths.begin(), options.Paths.end(), IsStreamArgument)) {
    run.HashWhileAdding(params, [&] { AddPaths(options.Paths, excluded, run, true); });
  } else {
    AddPaths(options.Paths, excluded, run, false);
    run.Hash(params);
  }

  const TFileList& rows = run.Files();
  if (!target.Path.isEmpty()) {
    const bool written = options.Gnu ? WriteGnuOutput(rows, target, options.Choice.Algorithm, err)
                                     : WriteOutput(rows, target, {options.Csv, options.Choice, {}, base}, err);
    if (!written) return kExitFailure;
  } else if (options.Csv) {
    out.Write(CliListBytes(rows, {true, options.Choice, {}, base}, TLocaleText()));
  }
  return anyError ? kExitFailure : kExitOk;
}

// The list named by -c. A stream ("-" for standard input, a pipe such as <(command), a
// device) is read once, its names then relative to the current folder, as it has no folder.
TLoadedList LoadCheckList(const QString& path, const TDigestChoice& inForce) {
  if (!IsStreamArgument(path)) return LoadList(path, true, inForce);
  TReadableFile input;
  if (const int code = path == u"-" ? input.OpenStandardInput() : input.OpenStream(path)) {
    TLoadedList list;
    list.Error = ErrorText(code);
    return list;
  }
  return LoadList(input, path, inForce);
}

// True when -o would write over the list being checked: its digests are the reference, and
// the new ones would make every changed file pass the next check.
bool OutputIsCheckedList(const TCliOptions& options, const QString& listPath) {
  TFileId list, output;
  if (options.Output.isEmpty() || !IdentifyFile(options.Output, output)) return false;
  const bool known = listPath == u"-" ? IdentifyStandardInput(list) : IdentifyFile(listPath, list);
  return known && list == output;
}

// --warn: each line that is no checksum line, by its number, as sha256sum -c --warn names it.
void WarnOtherLines(FILE* err, const QString& listPath, const std::vector<int64_t>& lines, TAlgorithm algorithm) {
  for (const int64_t number : lines)
    Complain(err, listPath,
             QStringLiteral("%1: improperly formatted %2 checksum line").arg(number).arg(AlgorithmName(algorithm)));
}

int CheckOneList(const TCliOptions& options, const QString& listPath, const TOutputTarget& target, TCliStream& out,
                 FILE* err) {
  // As the window's Load List: the header, else the name, else the selection in force or the
  // algorithm the digests' length names.
  TLoadedList list = LoadCheckList(listPath, {options.Choice.Algorithm, options.Choice.Encoding});
  if (list.Outcome != loLoaded && list.Outcome != loFolderRefused) {
    Complain(err, listPath, list.Outcome == loNoChecksumLines ? NotAChecksumListText() : list.Error);
    return kExitFailure;
  }
  TCliRun run(options.Workers, ShowsProgress(err));
  run.Files() = std::move(list.Rows);
  // A list names the algorithm and encoding; the letter case is the user's.
  TDigestChoice selection = list.Decision.Selection;
  selection.Lowercase = options.Choice.Lowercase;
  if (const QString note = SettledByDigestsText(list.Decision); !note.isEmpty() && !options.Status)
    Complain(err, listPath, note);
  if (options.Warn) WarnOtherLines(err, listPath, list.OtherLines, selection.Algorithm);
  if (list.Outcome == loFolderRefused) {
    Complain(err, list.Folder, list.Error);
    return kExitFailure;
  }
  if (options.IgnoreMissing && DropMissingFiles(run.Files()) > 0 && run.Files().empty()) {
    Complain(err, listPath, QStringLiteral("no file was verified"));
    return kExitFailure;
  }
  TCheckCounts counts;
  run.OnRowDone = [&](const TFileEntry& row) {
    counts.Add(row);
    if (!options.Status && !(options.Quiet && row.State == fsVerified)) out.WriteLine(FormatCheckLine(row));
    if (row.State == fsError) Complain(err, row.Path, row.Digest.Text());
  };
  run.OnRowsDone = [&out] { out.Flush(); };
  run.Hash({selection});

  if (!options.Status) {
    out.Write(FormatCheckSummary(counts));
    if (!list.OtherLines.empty()) Complain(err, listPath, OtherLinesText(int64_t(list.OtherLines.size())));
    if (const QString hint = NothingVerifiedText(list.Decision, run.Files()); !hint.isEmpty()) {
      out.Flush();  // after the summary, also where both streams go to one terminal
      Note(err, hint + QStringLiteral(": try -a"));
    }
  }
  bool written = true;
  if (!target.Path.isEmpty())
    written = WriteOutput(run.Files(), target,
                          {options.Csv, selection, {}, list.Folder, frMarked}, err);
  const bool strictFailure = options.Strict && !list.OtherLines.empty();
  return counts.AllVerified() && written && !strictFailure ? kExitOk : kExitFailure;
}

// Each list in turn, each from the folder velk-cli was started in (a list's own folder is the
// current one while it is checked); the worst exit status of them all.
int CheckLists(const TCliOptions& options, TCliStream& out, FILE* err) {
  for (const QString& list : options.CheckLists) {
    if (OutputIsCheckedList(options, list)) {
      Complain(err, options.Output,
               QStringLiteral("the output file is the list being checked: its digests are the reference and "
                              "are not replaced (give -o another file)"));
      return kExitUsage;
    }
  }
  const TOutputTarget target = OutputTarget(options);
  const QString start = CurrentFolder();
  int status = kExitOk;
  for (qsizetype i = 0; i < options.CheckLists.size(); ++i) {
    if (i > 0) {
      if (const QString entered = EnterFolder(start); !entered.isEmpty()) {
        Complain(err, start, entered);
        return kExitFailure;
      }
    }
    status = std::max(status, CheckOneList(options, options.CheckLists[i], target, out, err));
  }
  return status;
}

}  // namespace

int RunCli(const TCliOptions& options, FILE* out, FILE* err) {
  int status = kExitOk;
  TCliStream stream(out);
  if (options.ShowHelp) {
    stream.Write(CliUsage().toUtf8());
  } else if (options.ShowVersion) {
    stream.Write(QByteArrayLiteral("velk-cli " VELK_VERSION "\n"));
  } else if (options.ListAlgorithms) {
    for (int i = 0; i < kAlgorithmCount; ++i) stream.Write(AlgorithmName(i).toUtf8() + '\n');
  } else {
    status = options.Check ? CheckLists(options, stream, err) : HashPaths(options, stream, err);
  }
  if (const int error = stream.Finish()) {
    Complain(err, QStringLiteral("write error"), ErrorText(error));
    status = kExitFailure;
  }
  fflush(err);
  return status;
}

}  // namespace velk
