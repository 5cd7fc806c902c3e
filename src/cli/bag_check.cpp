#include "cli/bag_check.h"

#include <errno.h>

#include <QMap>

#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "core/foreign_target.h"
#include "core/verdict_counts.h"
#include "engine/path_adder.h"
#include "lists/bagit_bag.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/readable_file.h"
#include "platform/resolved_folder.h"

namespace velk {
namespace {

constexpr int kExitOk = 0, kExitFailure = 1, kExitUsage = 2;

// A line of a manifest, by the manifest's place among the bag's and the line's in it.
struct TLineRef {
  size_t Manifest = 0;
  size_t Line = 0;
};

// One file the manifests name, with every line that names it: it is hashed once per algorithm
// (the engine reads a file with one algorithm at a time) and gets one verdict line.
struct TNamedFile {
  QString Path;
  std::vector<TLineRef> Lines;
  TFileEntry Verdict;   // the file's state, and the reason where it could not be read
  size_t RowsLeft = 0;  // of its rows still being hashed
};

QString OutsideBagText() { return QStringLiteral("a link to a file outside the bag, not read"); }

// The files the manifests name, payload before tag files, each kind in the order of its names.
std::vector<TNamedFile> NamedFiles(const TBag& bag) {
  QMap<QString, std::vector<TLineRef>> payload, tag;
  for (size_t m = 0; m < bag.Manifests.size(); ++m)
    for (size_t i = 0; i < bag.Manifests[m].Lines.size(); ++i)
      (bag.Manifests[m].Tag ? tag : payload)[bag.Manifests[m].Lines[i].Path].push_back({m, i});
  std::vector<TNamedFile> files;
  for (const auto* kind : {&payload, &tag})
    for (auto it = kind->begin(); it != kind->end(); ++it) files.push_back({it.key(), it.value(), {}, 0});
  return files;
}

// The regular files of data/, as velk-cli's walk of a folder finds them, named from the bag.
std::vector<TPayloadFile> PayloadFiles(const QString& bagFolder) {
  TFileList rows;
  TPathAdder adder(rows, 0);
  TFileId id;
  if (IsFolder(bagFolder + QStringLiteral("data"), id)) adder.AddPath(bagFolder + QStringLiteral("data"));
  std::vector<TPayloadFile> files;
  for (const TFileEntry& row : rows) {
    TFileAttributes attributes;
    ReadPathAttributes(row.Path, attributes);
    files.push_back({row.Path.mid(bagFolder.size()), attributes.Size});
  }
  return files;
}

// The worst of a file's rows: a row that could not be read, else one that FAILED.
void JoinRow(TFileEntry& verdict, const TFileEntry& row) {
  if (verdict.State == fsError) return;
  if (row.State == fsError || verdict.State == fsNone || row.State == fsFailed) {
    verdict.State = row.State;
    verdict.Digest = row.Digest;
  }
}

// A payload file no manifest names, as a row whose verdict reads "NEW".
TFileEntry NewFileRow() {
  TFileEntry row;
  row.State = fsError;
  row.Digest = QStringLiteral("NEW");
  return row;
}

TBagLineState LineStateOf(const TFileEntry& verdict, int placeError) {
  if (placeError == ENOENT || placeError == ENOTDIR) return blMissing;
  return verdict.State == fsVerified ? blVerified : verdict.State == fsFailed ? blFailed : blUnreadable;
}

}  // namespace

int CheckBag(const TCliOptions& options, const QString& bagFolder, FILE* progress, TCliStream& out,
             const TComplain& complain) {
  if (!options.Output.isEmpty() || options.Csv) {
    complain(bagFolder, QStringLiteral("a bag is checked without -o or --csv"));
    return kExitUsage;
  }
  const TBag bag = ReadBag(bagFolder);
  const QString resolvedBag = ResolvedFolder(bagFolder);
  std::vector<TNamedFile> files = NamedFiles(bag);
  std::vector<int> placeErrors(files.size(), 0);
  // The run's own algorithm is the first payload manifest's; a line of another manifest is hashed
  // with its own, as a list's tagged line of another algorithm is.
  const TAlgorithm runAlgorithm = bag.Manifests.empty() ? kDefaultAlgorithm : bag.Manifests.front().Algorithm;
  TCliRun run(options.Workers, progress);
  std::vector<size_t> fileOfRow;
  for (size_t f = 0; f < files.size(); ++f) {
    TNamedFile& file = files[f];
    file.Verdict.Path = file.Path;
    placeErrors[f] = BagFilePlace(bag.Folder + file.Path, resolvedBag);
    if (placeErrors[f] != 0) {
      file.Verdict.State = fsError;
      file.Verdict.Digest = placeErrors[f] == EXDEV ? OutsideBagText() : ErrorText(placeErrors[f]);
      continue;
    }
    for (const TLineRef& ref : file.Lines) {
      const TBagManifest& manifest = bag.Manifests[ref.Manifest];
      const QString& digest = manifest.Lines[ref.Line].Digest;
      run.Files().emplace_back(file.Path, manifest.Algorithm == runAlgorithm
                                              ? digest
                                              : ForeignTarget(AlgorithmName(manifest.Algorithm), digest));
      fileOfRow.push_back(f);
      ++file.RowsLeft;
    }
  }
  // Each file's line is printed once its rows are done and every file before it is printed.
  size_t printed = 0, delivered = 0;
  TVerdictCounts counts;
  const auto printReady = [&] {
    for (; printed < files.size() && files[printed].RowsLeft == 0; ++printed) {
      const TFileEntry& verdict = files[printed].Verdict;
      counts.Add(verdict);
      if (!options.Status && !(options.Quiet && verdict.State == fsVerified))
        out.WriteLine(FormatCheckLine(verdict, verdict.Path));
      if (verdict.State == fsError && !options.Status) complain(verdict.Path, verdict.Digest.Text());
    }
  };
  run.OnRowDone = [&](const TFileEntry& row) {
    TNamedFile& file = files[fileOfRow[delivered++]];
    JoinRow(file.Verdict, row);
    --file.RowsLeft;
    printReady();
  };
  run.OnRowsDone = [&out] { out.Flush(); };
  printReady();
  run.Hash({{runAlgorithm, enHex, true}, AbsolutePath(bag.Folder, CurrentFolder())});
  printReady();

  std::vector<std::vector<TBagLineState>> states;
  for (const TBagManifest& manifest : bag.Manifests) states.emplace_back(manifest.Lines.size(), blUnreadable);
  for (size_t f = 0; f < files.size(); ++f)
    for (const TLineRef& ref : files[f].Lines)
      states[ref.Manifest][ref.Line] = LineStateOf(files[f].Verdict, placeErrors[f]);
  const TBagVerdict verdict = JudgeBag(bag, states, PayloadFiles(bag.Folder));
  if (options.Status) return verdict.Valid() ? kExitOk : kExitFailure;
  for (const QString& path : verdict.NewFiles) out.WriteLine(FormatCheckLine(NewFileRow(), path));
  const QByteArray summary = FormatCheckSummary(counts, int64_t(files.size())) + BagVerdictLine(verdict).toUtf8() + '\n';
  if (!options.Quiet) {
    out.Write(summary);
  } else if (!verdict.Valid()) {
    out.Flush();  // after the lines of the files that failed
    complain(bagFolder, QString::fromUtf8(summary.chopped(1)).replace(u'\n', QStringLiteral("; ")));
  }
  if (run.NoThread()) complain(bagFolder, QStringLiteral("no thread could be started"));
  return verdict.Valid() ? kExitOk : kExitFailure;
}

}  // namespace velk
