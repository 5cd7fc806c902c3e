#include "cli/cli_commands.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <optional>

#include "cli/algorithm_spelling.h"
#include "cli/bag_check.h"
#include "cli/check_rows.h"
#include "cli/cli_list_output.h"
#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/cli_stream.h"
#include "cli/list_audit.h"
#include "cli/list_update.h"
#include "cli/placed_prober.h"
#include "cli/signature_rule.h"
#include "cli/signed_output.h"
#include "core/algorithm_catalogue.h"
#include "engine/path_adder.h"
#include "lists/bagit_bag.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_decision.h"
#include "lists/list_load.h"
#include "lists/list_parts.h"
#include "lists/list_paths.h"
#include "lists/list_writer.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/file_identity.h"
#include "platform/native_path.h"
#include "platform/readable_file.h"
#include "platform/resolved_folder.h"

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

// After a run the system started no thread for: why no row was computed.
void NoteNoThread(FILE* err) {
  Note(err, QStringLiteral("no thread could be started: the limit on processes is reached, or memory is short"));
}

// Where the progress line is drawn: standard error when it is a terminal, else nowhere.
FILE* ProgressTerminal(FILE* err) { return isatty(fileno(err)) != 0 ? err : nullptr; }

// Where -o writes.
struct TOutputTarget {
  QString Path;
  QString Folder;
};

TOutputTarget OutputTarget(const TCliOptions& options) {
  if (options.Output.isEmpty()) return {};
  return {AbsolutePath(options.Output, CurrentFolder()), FolderOf(options.Output)};
}

// -o's file, signed with --sign, or --csv's standard output: false after reporting a failure.
bool FinishListOutput(TCliListOutput& list, const TOutputTarget& target, const TCliOptions& options, FILE* err) {
  if (!options.SignKey.isEmpty()) {
    const QString why = CommitSigned(list, target.Path, options.SignKey, options.ClearSign, options.Naming);
    if (!why.isEmpty()) Complain(err, target.Path, why);
    return why.isEmpty();
  }
  const int error = list.Finish();
  if (error != 0) Complain(err, target.Path, ErrorText(error));
  return error == 0;
}

// --sign reads the file written back before it is put in place: a device or a pipe cannot be.
bool SignableOutput(const TCliListOutput& list, const TOutputTarget& target, const TCliOptions& options, FILE* err) {
  if (options.SignKey.isEmpty() || list.WritesBeside()) return true;
  Complain(err, target.Path, QStringLiteral("--sign signs a file: this is a device or a pipe"));
  return false;
}

// A path read as a stream: "-" for standard input, or a named pipe or device the user named
// (<(command), /dev/stdin). Met in a folder walk, those are refused: a walk must never wait.
bool IsStreamArgument(const QString& path) { return path == u"-" || IsStreamPath(path); }

// The paths as rows, stream arguments as stream rows, the rest as files and folders; a walk
// leaves out `excluded` (the list being written). With `whileHashing`, the rows go to the
// workers as they are added, and the finished ones are retired whenever the room is full.
void AddPaths(const QStringList& paths, const std::vector<TFileId>& excluded, TCliRun& run, bool whileHashing) {
  TPathAdder adder(run.Files(), 0);
  adder.Excluded = excluded;
  if (whileHashing) {
    // Rows are printed as the walk goes on, so the workers need not wait for the printing.
    adder.OnRowsAdded = [&run] { run.PublishAdded(); };
    adder.BeforeGrowth = [&run] { run.MakeRoom(); };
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
std::optional<TFileId> ExistingOutput(const QString& path) {
  TFileId id;
  if (path.isEmpty() || !IdentifyFile(path, id)) return std::nullopt;
  return id;
}

// Prints each row's line as it finishes (or hands it to `list`, for -o and --csv), and
// reports the files that could not be read on standard error.
void StreamHashLines(const TCliOptions& options, bool gnu, TCliListOutput* list, TCliRun& run, TCliStream& out,
                     FILE* err, bool& anyError) {
  run.OnRowDone = [&, gnu, list, err](const TFileEntry& row) {
    const bool failed = row.State == fsError;
    anyError |= failed;
    if (failed) Complain(err, row.Path, row.Digest.Text());
    if (list)
      list->Add(row);
    else if (!gnu)
      out.WriteLine(FormatResultLine(row));
    else if (!failed)
      out.WriteLine(GnuListLine(row, row.Path, options.Choice.Algorithm));
  };
  run.OnRowsDone = [&out] { out.Flush(); };
}

int HashPaths(const TCliOptions& options, TCliStream& out, FILE* err) {
  const TOutputTarget target = OutputTarget(options);
  const QString base = CurrentFolder();
  FILE* const progress = ProgressTerminal(err);
  std::vector<TFileId> excluded;
  if (const std::optional<TFileId> existing = ExistingOutput(target.Path)) excluded.push_back(*existing);
  // Nor the old signature that --sign replaces.
  if (!options.SignKey.isEmpty() && !options.ClearSign)
    if (const std::optional<TFileId> existing = ExistingOutput(SignatureFileOf(target.Path)))
      excluded.push_back(*existing);
  const bool gnu = WritesGnuLines(options);
  TCliListFormat format{options.Csv, gnu, options.Choice, target.Folder, base};
  format.CsvForm = CsvFormOf(options);
  std::optional<TCliListOutput> list;
  if (!target.Path.isEmpty() || options.Csv) {
    list.emplace(target.Path, format, out, TLocaleText(), options.Naming);
    if (!SignableOutput(*list, target, options, err)) return kExitUsage;
    if (const std::optional<TFileId> written = list->Written()) excluded.push_back(*written);
  }
  TCliRun run(options.Workers, progress);
  bool anyError = false;
  StreamHashLines(options, gnu, list ? &*list : nullptr, run, out, err, anyError);
  TWorkerParams params{options.Choice, base};
  params.Choice.Lowercase |= gnu;  // the tools' form is lower-case hex
  if (!progress && std::none_of(options.Paths.begin(), options.Paths.end(), IsStreamArgument)) {
    run.HashWhileAdding(params, [&] { AddPaths(options.Paths, excluded, run, true); }, options.RowsInMemory);
  } else {
    AddPaths(options.Paths, excluded, run, false);
    run.Hash(params);
  }
  if (run.NoThread()) NoteNoThread(err);
  if (list && !FinishListOutput(*list, target, options, err)) return kExitFailure;
  return anyError || run.NoThread() ? kExitFailure : kExitOk;
}

// The list named by -c. A stream ("-" for standard input, a pipe such as <(command), a
// device) is read once, its names then relative to the current folder, as it has no folder.
TLoadedList LoadCheckList(const QString& path, const TDigestChoice& inForce, const TDigestProber& prober,
                          TInForceSource source, const QString& fallbackFolder) {
  if (!IsStreamArgument(path)) return LoadList(path, true, inForce, prober, source, fallbackFolder);
  TReadableFile input;
  if (const int code = path == u"-" ? input.OpenStandardInput() : input.OpenStream(path)) {
    TLoadedList list;
    list.Error = ErrorText(code);
    return list;
  }
  return LoadList(input, path, inForce, prober, source);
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

QString NoFileVerifiedText() { return QStringLiteral("no file was verified"); }

// A name both the list's folder and the current folder hold: the list's folder wins, as a
// list checks the files beside it, and the user learns which file the verdict is about.
QString BothPlacesText(const QString& besideList) {
  return QStringLiteral("the file beside the list was checked (%1), not the one in the current folder")
      .arg(besideList);
}

// What the progress line counts of a row: nothing for a file --ignore-missing leaves out, else
// the bytes of its file, wherever its name is read from.
TRowBytes ProgressRowBytes(bool ignoreMissing, const TNameFolders& folders) {
  return [ignoreMissing, folders](const TFileEntry& row, const QString&) -> std::optional<int64_t> {
    if (ignoreMissing && IsMissingFile(row, folders)) return std::nullopt;
    TFileAttributes attributes;
    return ReadPathAttributes(FullPathOf(row.Path, folders), attributes) ? attributes.Size : 0;
  };
}

// A row whose file is not simply its name in the list's folder, by its place among the rows
// added: the lines about it name the file as the user would type it.
struct TPlacedRow {
  int64_t Ordinal = 0;
  TNamePlace Place = npList;
  QString Name;  // as the list wrote it
};

constexpr size_t kRowsPerPublish = 1024;

// What the rows of a list showed as they were added.
struct TListRowsAdded {
  int64_t Rows = 0;
  TDigestLengths Lengths;  // of the rows added, where the hint after a check may need them
  int64_t OtherLines = 0;  // the lines that are no checksum lines, unless the first pass took them
  int64_t OutsideLines = 0;  // the lines of a clear-signed list outside its signed text
  QString Error;           // why the list could not be read again
  TListDigest Digest{};    // of the bytes read, to compare with the first pass's
  std::deque<TPlacedRow> Placed;  // of the rows not yet done
};

// A list loaded whole counts its rows for the progress line as the first pass of a list read in
// parts counts them: its missing files are dropped already.
void CountLoadedRows(TListInParts& parts, const TNameFolders& folders) {
  const TRowBytes bytesOf = ProgressRowBytes(false, folders);
  for (const TFileEntry& row : parts.List.Rows) {
    ++parts.RowsCounted;
    parts.BytesCounted += bytesOf(row, parts.List.Folder).value_or(0);
  }
}

void AddListRow(TFileEntry& row, bool lengths, const TNameFolders& folders, TCliRun& run, TListRowsAdded& added) {
  if (lengths) added.Lengths.Add(row.Target);
  const QString name = row.Path;
  if (const TNamePlace place = PlaceRow(row, folders); place != npList)
    added.Placed.push_back({added.Rows, place, name});
  ++added.Rows;
  run.AddRow(std::move(row));
  // The workers start on the first rows of a part, and of the room, while the rest are read.
  if (run.Files().size() % kRowsPerPublish == 0) run.PublishAdded();
}

// The rows of a list added to the run as it hashes, as LoadList and the checks before the run
// would have left them: read again a part at a time, or taken from a list loaded whole.
void AddListRows(TListInParts& parts, const TCliOptions& options, const TNameFolders& folders, TCliRun& run,
                 TListRowsAdded& added) {
  const bool lengths = NothingVerifiedTextMayApply(parts.List.Decision);
  if (!parts.InParts) {
    TFileList rows = std::move(parts.List.Rows);  // freed once they are all added
    for (TFileEntry& row : rows) AddListRow(row, lengths, folders, run, added);
    run.PublishAdded();
    return;
  }
  TListPartReader reader(parts.List.Path, folders.List, parts.Alphabet, options.ListPartBytes, parts.Signed,
                         folders.Current);
  TListLines lines;
  while (reader.Next(lines)) {
    for (TFileEntry& row : lines.Rows) {
      SettleRowAlgorithm(parts.List.Decision, row);
      if (options.IgnoreMissing && IsMissingFile(row, folders)) continue;
      AddListRow(row, lengths, folders, run, added);
    }
    if (!options.Warn) added.OtherLines += int64_t(lines.OtherLines.size());
    added.OutsideLines += lines.OutsideLines;
    run.PublishAdded();
  }
  added.Error = reader.Error();
  added.Digest = reader.BytesDigest();
}

// A list whose signature is bad: no file is read, and each row is reported as one that could not
// be, so nothing of the list passes for verified.
int ReportRowsNotChecked(TListInParts& parts, const TCliOptions& options, const TNameFolders& folders,
                         const QString& listPath, TCliStream& out, FILE* err) {
  TVerdictCounts counts;
  int64_t rows = 0;
  const auto report = [&](TFileEntry& row) {
    row.State = fsError;
    row.Digest = BadSignatureRowText();
    counts.Add(row);
    ++rows;
    if (!options.Status) out.WriteLine(FormatCheckLine(row, row.Path));
  };
  if (!parts.InParts) {
    for (TFileEntry& row : parts.List.Rows) report(row);
  } else {
    TListPartReader reader(parts.List.Path, folders.List, parts.Alphabet, options.ListPartBytes, parts.Signed,
                           folders.Current);
    TListLines lines;
    while (reader.Next(lines))
      for (TFileEntry& row : lines.Rows) report(row);
  }
  if (options.Status) return kExitFailure;
  if (!options.Quiet) {
    out.Write(FormatCheckSummary(counts, rows));
  } else {
    out.Flush();
    Complain(err, listPath, QString::fromUtf8(FormatCheckSummary(counts, rows).chopped(1)));
  }
  return kExitFailure;
}

// --audit's places: the list's folder, or each --audit-dir; none, with a complaint, when a folder
// given cannot be walked.
std::optional<TAuditPlaces> AuditPlaces(const TCliOptions& options, const QString& listPath, bool stream,
                                        const QString& listFolder, FILE* err) {
  TAuditPlaces places{listFolder, {}, {}, stream ? std::vector<TFileId>() : ListCompanions(listPath)};
  // A list redirected from a file is that file, though no name of it is known.
  if (TFileId id; stream && (listPath == u"-" ? IdentifyStandardInput(id) : IdentifyFile(listPath, id)))
    places.Excluded.push_back(id);
  if (!options.Signature.isEmpty())
    if (TFileId id; IdentifyFile(options.Signature, id)) places.Excluded.push_back(id);
  if (options.AuditDirs.isEmpty()) {
    places.Roots.append(listFolder);
    places.RootsShown.append(QString());
  }
  for (const QString& dir : options.AuditDirs) {
    const QString resolved = ResolvedFolder(dir);
    if (resolved.isEmpty()) {
      Complain(err, dir, QStringLiteral("--audit-dir names no folder that can be walked"));
      return std::nullopt;
    }
    places.Roots.append(resolved);
    places.RootsShown.append(dir);
  }
  return places;
}

// The audit's lines after -c's, its missing files and the folders it could not read on standard
// error as -c reports a file it could not read.
void ReportAudit(const TAuditOutcome& audit, const TCliOptions& options, TCliStream& out, FILE* err) {
  for (const TAuditLine& line : audit.Lines) {
    if (!options.Status) out.WriteLine(line.Line);
    if (!line.Error.isEmpty()) {
      out.Flush();
      Complain(err, line.Shown, line.Error);
    }
  }
  out.Flush();
  for (const auto& [path, error] : audit.WalkErrors) Complain(err, path, ErrorText(error));
}

int CheckOneList(const TCliOptions& options, const QString& listPath, const TOutputTarget& target, TCliStream& out,
                 FILE* err) {
  // A bag's folder, or one of its manifests: the whole bag is checked, as the user asks of a bag.
  if (const QString bag = BagFolderOf(listPath); !bag.isEmpty())
    return CheckBag(options, bag, ProgressTerminal(err), out,
                    [err](const QString& subject, const QString& message) { Complain(err, subject, message); });
  // As the window's Load List: the header, else the name, else the selection in force or the
  // algorithm the digests' length names. A list file is read a part at a time, so any length
  // takes the same memory; a progress line's totals come from the first pass, which keeps no row.
  const TDigestChoice inForce{options.Choice.Algorithm, options.Choice.Encoding};
  const TInForceSource source = options.ChoiceGiven ? isGiven : isSelected;
  FILE* const progress = ProgressTerminal(err);
  // A stream has no folder: its names are read from the current folder alone.
  const bool stream = IsStreamArgument(listPath);
  TNameFolders folders = stream ? TNameFolders{} : NameFoldersOf(listPath, ListFolderOf(listPath));
  const TPlacedProber prober(folders);
  TListInParts parts = options.ListPartBytes > 0 && !stream
                           ? LoadListInParts(listPath, inForce, prober, options.ListPartBytes, options.Warn, source,
                                             progress ? ProgressRowBytes(options.IgnoreMissing, folders) : TRowBytes(),
                                             folders.Current)
                           : TListInParts{LoadCheckList(listPath, inForce, prober, source, folders.Current), false,
                                          {}, false, {}};
  TLoadedList& list = parts.List;
  folders.List = list.Folder;
  if (list.Outcome != loLoaded) {
    Complain(err, listPath, list.Outcome == loNoChecksumLines ? NotAChecksumListText() : list.Error);
    return kExitFailure;
  }
  // Who signed the list is said before any verdict; a bad signature leaves every file unverified.
  const TSignatureOutcome signature = SignatureOutcome(options, listPath, stream, parts);
  if (!signature.Said.isEmpty()) Complain(err, listPath, signature.Said);
  if (signature.Rule == srRefused) {
    Complain(err, listPath, signature.Error);
    return kExitFailure;
  }
  if (signature.Rule == srNotChecked) return ReportRowsNotChecked(parts, options, folders, listPath, out, err);
  if (stream && options.Audit && options.AuditDirs.isEmpty()) {
    Complain(err, listPath, QStringLiteral("--audit walks the list's folder: a list read from a stream has none "
                                           "(give --audit-dir DIR)"));
    return kExitUsage;
  }
  std::optional<TAuditPlaces> places;
  if (options.Audit && !(places = AuditPlaces(options, listPath, stream, list.Folder, err))) return kExitUsage;
  TCliRun run(options.Workers, progress);
  // A list names the algorithm and encoding; the letter case is the user's.
  TDigestChoice selection = list.Decision.Selection;
  selection.Lowercase = options.Choice.Lowercase;
  if (const QString note = SettledByDigestsText(list.Decision); !note.isEmpty() && !options.Status)
    Complain(err, listPath, note);
  if (options.Warn) WarnOtherLines(err, listPath, list.OtherLines, selection.Algorithm);
  // Of a list read in parts, only the progress totals tell before the run whether any file is
  // there; else the rows added tell.
  const bool noneThere = !options.IgnoreMissing ? false
                         : !parts.InParts       ? DropMissingFiles(list.Rows, folders) > 0 && list.Rows.empty()
                                                : progress && parts.RowsCounted == 0;
  if (progress) {
    if (!parts.InParts) CountLoadedRows(parts, folders);
    run.SetProgressTotals(parts.RowsCounted, parts.BytesCounted);
  }
  if (noneThere) {
    Complain(err, listPath, NoFileVerifiedText());
    return kExitFailure;
  }
  // A SUMS name promises the tools' lines here too, and only of the list's own algorithm.
  const bool gnu = !options.Csv && IsSumsName(target.Path) && GnuListApplies(selection);
  if (gnu && AlgorithmFromListExtension(target.Path) != selection.Algorithm) {
    Complain(err, options.Output, SumsNameMismatchText(options.Output, AlgorithmName(selection.Algorithm)));
    return kExitUsage;
  }
  std::optional<TCliListOutput> written;
  if (!target.Path.isEmpty())
    written.emplace(target.Path,
                    TCliListFormat{options.Csv, gnu, selection, target.Folder, list.Folder, frMarked,
                                   CsvFormOf(options)},
                    out, TLocaleText(), options.Naming);
  if (written && !SignableOutput(*written, target, options, err)) return kExitUsage;
  std::optional<TListAudit> audit;
  if (places) {
    if (const std::optional<TFileId> existing = ExistingOutput(target.Path)) places->Excluded.push_back(*existing);
    if (written)
      if (const std::optional<TFileId> temporary = written->Written()) places->Excluded.push_back(*temporary);
    audit.emplace(std::move(*places), selection, options.IgnoreNew);
  }
  TVerdictCounts counts;
  int64_t checked = 0;
  bool anyFailed = false;  // a FAILED row, not one that could not be read
  TListRowsAdded added;
  added.OtherLines = int64_t(list.OtherLines.size());
  added.OutsideLines = list.OutsideLines;
  run.OnRowDone = [&](const TFileEntry& row) {
    std::optional<TPlacedRow> placed;
    if (!added.Placed.empty() && added.Placed.front().Ordinal == checked) {
      placed = std::move(added.Placed.front());
      added.Placed.pop_front();
    }
    // A name read from the current folder is shown as the list wrote it, as the user types it there.
    const QString& shown = placed && placed->Place == npCurrent ? placed->Name : row.Path;
    counts.Add(row);
    ++checked;
    anyFailed |= row.State == fsFailed;
    if (written) written->Add(row);
    if (audit && audit->Hold(row, shown, folders)) return;  // its line follows the walk
    if (!options.Status && !(options.Quiet && row.State == fsVerified)) {
      out.WriteLine(FormatCheckLine(row, shown));
      if (placed && placed->Place == npBoth) {
        out.Flush();  // the note follows its line, also where both streams go to one terminal
        Complain(err, shown, BothPlacesText(BesideListAsGiven(shown, folders)));
      }
    }
    if (row.State == fsError) Complain(err, shown, row.Digest.Text());
  };
  run.OnRowsDone = [&out] { out.Flush(); };
  run.HashWhileAdding({selection, list.Folder}, [&] { AddListRows(parts, options, folders, run, added); },
                      options.RowsInMemory);
  // Every pass must have read the list the first pass decided on; -o is then not put in place.
  if (parts.InParts && added.Error.isEmpty() && !SameListAsFirstPass(parts, added.Digest))
    added.Error = ListChangedText();
  if (!added.Error.isEmpty()) {
    Complain(err, listPath, added.Error);
    return kExitFailure;
  }
  if (options.IgnoreMissing && added.Rows == 0) {
    Complain(err, listPath, NoFileVerifiedText());
    return kExitFailure;
  }
  std::optional<TAuditOutcome> audited;
  if (audit) ReportAudit(*(audited = audit->Finish(options.Workers, progress)), options, out, err);
  // Every row verified, and, audited, nothing new and every folder read.
  const bool allWell = counts.Verified == checked && (!audited || (audited->New == 0 && audited->WalkErrors.empty()));
  const QByteArray summary =
      audited ? FormatAuditSummary(counts, checked, *audited) : FormatCheckSummary(counts, checked);

  if (!options.Status) {
    // Quiet, as sha256sum -c --quiet: nothing when every file verified, else the count on
    // standard error, where the tools warn.
    if (!options.Quiet) {
      out.Write(summary);
    } else if (!allWell) {
      out.Flush();  // after the lines of the files that failed
      Complain(err, listPath, QString::fromUtf8(summary.chopped(1)));
    }
    if (added.OtherLines > 0) Complain(err, listPath, OtherLinesText(added.OtherLines));
    if (added.OutsideLines > 0) Complain(err, listPath, OutsideLinesText(added.OutsideLines));
    if (const QString hint = NothingVerifiedText(list.Decision, counts.Verified > 0, anyFailed, added.Lengths);
        !hint.isEmpty()) {
      out.Flush();  // after the summary, also where both streams go to one terminal
      Note(err, hint + QStringLiteral(": try -a"));
    }
  }
  if (run.NoThread()) NoteNoThread(err);
  const bool writtenWell = !written || FinishListOutput(*written, target, options, err);
  const bool strictFailure = options.Strict && (added.OtherLines > 0 || added.OutsideLines > 0);
  return allWell && writtenWell && !strictFailure ? kExitOk : kExitFailure;
}

// Each list in turn, each named from the folder velk-cli was started in, its rows read in its
// own folder; the worst exit status of them all.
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
  int status = kExitOk;
  for (const QString& list : options.CheckLists)
    status = std::max(status, CheckOneList(options, list, target, out, err));
  return status;
}

// --update: each list in turn, checked first with -c; the exit status is -c's, or the update's
// where it failed or was refused.
int UpdateLists(const TCliOptions& options, TCliStream& out, FILE* err) {
  const TComplain complain = [err](const QString& subject, const QString& message) { Complain(err, subject, message); };
  int status = kExitOk;
  for (const QString& list : options.CheckLists) {
    const int checked = options.Check ? CheckOneList(options, list, {}, out, err) : kExitOk;
    out.Flush();
    const int updated = UpdateList(options, list, ProgressTerminal(err), complain);
    status = std::max({status, checked, updated});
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
  } else if (options.ListSpellings) {
    for (const QString& spelling : AlgorithmSpellings()) stream.Write(spelling.toUtf8() + '\n');
  } else {
    status = options.Update  ? UpdateLists(options, stream, err)
             : options.Check ? CheckLists(options, stream, err)
                             : HashPaths(options, stream, err);
  }
  if (const int error = stream.Finish()) {
    Complain(err, QStringLiteral("write error"), ErrorText(error));
    status = kExitFailure;
  }
  fflush(err);
  return status;
}

}  // namespace velk
