#pragma once
// The command line of velk-cli.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

#include "core/digest_choice.h"
#include "lists/list_writer.h"
#include "platform/file_replacing.h"

namespace velk {

// Rows a run keeps in memory at most (a walk, a list being checked): finished rows are printed
// and dropped, so any number of files takes the same memory.
constexpr size_t kCliRowsInMemory = 32768;

// The form of the lines of digests: the tools' (sha256sum, b3sum) or the window's list.
enum TLineForm { lfUnset, lfGnu, lfVelk };

struct TCliOptions {
  TDigestChoice Choice;  // -a, -e and --lowercase
  bool ChoiceGiven = false;  // -a or -e was given: what a checked list's digests suggest never replaces them
  int Workers = 0;  // 0: one per processor
  bool ShowHelp = false;
  bool ShowVersion = false;
  bool ListAlgorithms = false;
  // Not in the help: every spelling -a takes that the shell completions offer.
  bool ListSpellings = false;
  bool Csv = false;   // write CSV instead of a checksum list
  std::optional<TCsvForm> CsvForm;  // --csv=excel or plain; unset, the output decides (CsvFormOf)
  TLineForm Form = lfUnset;  // --format or --gnu; unset, the output decides (WritesGnuLines)
  QString Output;     // -o FILE: write the list (or CSV) there instead of printing lines
  bool Check = false;     // -c: verify the files the checksum lists name
  QStringList CheckLists;  // the lists to verify, in order
  // How -c reports, as sha256sum -c does: files that do not exist are no rows; no line for a
  // file that verified; nothing on standard output; lines that are no checksum lines make
  // the exit status 1; each such line named on standard error.
  bool IgnoreMissing = false, Quiet = false, Status = false, Strict = false, Warn = false;
  // The list's signature: the detached one to check (--signature), else its own or one beside
  // it; the keys one of which must have made a good one (--signed-by, fingerprints as
  // NormalFingerprint writes them, and public key files as absolute paths), or any
  // key (--require-signature).
  QString Signature;
  QStringList SignedBy;
  QStringList SignedByKeys;
  bool RequireSignature = false;
  // --sign KEYID: -o's file is signed with that secret key, a detached LIST.asc beside it, or
  // the file itself clear-signed with --clearsign.
  QString SignKey;
  bool ClearSign = false;
  // --audit: after -c, the files of the list's folder (or of each --audit-dir) the list does not
  // name are reported as new, and a missing file found under another name as moved; with
  // --ignore-new, new files change nothing.
  bool Audit = false, IgnoreNew = false;
  QStringList AuditDirs;
  // --update: the lists (CheckLists) get the lines of the files in their folders they do not
  // name, after -c's check where -c is given; with --prune, the lines of missing files go.
  bool Update = false, Prune = false;
  QStringList Paths;
  size_t RowsInMemory = kCliRowsInMemory;  // no switch: tests make it small
  // How much of a checked list is read at a time; 0 reads it whole. No switch: tests set it.
  qsizetype ListPartBytes = qsizetype(1) << 20;
  // Whether -o's file may have no name until it is put in place. No switch: set from the
  // environment (VELK_NAMED_TEMPORARY_FILES), to try the path of file systems without them.
  TTemporaryNaming Naming = TTemporaryNaming::UnnamedWhereAllowed;
};

struct TCliParse {
  std::optional<TCliOptions> Options;
  QString Error;  // set when Options is empty
};

// Whether standard input is a terminal: with no PATH, one that is not is read, as the tools read it.
enum TStandardInput { siTerminal, siNotTerminal };

// Parses the arguments after the program name.
TCliParse ParseCliArguments(const QStringList& arguments, TStandardInput input = siTerminal);

// Whether hashing writes the tools' lines: the form asked for; else, to standard output, the
// tools' form wherever their lines hold the digests (hex), and, to -o's file, the window's list
// unless the file's name is a SUMS name (SHA256SUMS), which promises the tools' list, as the
// window's Save As takes it. CSV is neither.
bool WritesGnuLines(const TCliOptions& options);

// The CSV --csv writes: the form asked for; else a program's (RFC 4180 as it stands) to
// standard output, which a pipe or a terminal reads, and a spreadsheet's to -o's file, as the
// window's Save As writes it.
TCsvForm CsvFormOf(const TCliOptions& options);

QString CliUsage();

}  // namespace velk
