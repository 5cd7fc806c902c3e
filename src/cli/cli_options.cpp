/*
 * Turns velk-cli's arguments into TCliOptions and refuses combinations that make no sense.
 * ParseCliArguments reads the arguments once, left to right. Bare words, "-" and everything after
 * "--" become paths. Plain switches set a field directly. Options that take a value are matched
 * against a table in four spellings, and each hands its value to a Take function that checks it
 * and stores it. After the loop, -c or --update turns the paths into list files, and standard
 * input is added where no path was given. ConflictIn then checks the finished set in a fixed
 * order, so the first rule broken is the one reported. CsvFormOf and WritesGnuLines derive the
 * output defaults from the parsed options.
 */
#include "cli/cli_options.h"

#include <QFileInfo>
#include <algorithm>

#include "cli/algorithm_spelling.h"
#include "core/algorithm_catalogue.h"
#include "lists/ed25519_keys.h"
#include "lists/list_decision.h"
#include "lists/list_signature.h"
#include "lists/list_writer.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

// A failed parse carries no options, only the message to report.
TCliParse Fail(const QString& message) { return {std::nullopt, message}; }

// Any spelling FindAlgorithmBySpelling accepts is taken. For an unknown name, the message lists
// whatever ClosestAlgorithmNames returns before "see --list-algorithms", and leaves the hint out
// when that list is empty.
bool TakeAlgorithm(const QString& name, TCliOptions& options, QString& error) {
  const std::optional<TAlgorithm> algorithm = FindAlgorithmBySpelling(name);
  if (!algorithm) {
    const QStringList closest = ClosestAlgorithmNames(name);
    // The hint ends in a space so that it reads "(did you mean A, B? see ...)". When empty, the
    // parentheses hold only "see --list-algorithms".
    const QString hint = closest.isEmpty() ? QString() : QStringLiteral("did you mean %1? ").arg(closest.join(u", "));
    error = QStringLiteral("unknown algorithm '%1' (%2see --list-algorithms)").arg(name, hint);
    return false;
  }
  options.Choice.Algorithm = *algorithm;
  // ChoiceGiven records that -a or -e was given on the command line, which -c treats differently
  // from the defaults.
  options.ChoiceGiven = true;
  return true;
}

bool TakeEncoding(const QString& name, TCliOptions& options, QString& error) {
  const std::optional<TEncoding> encoding = FindEncodingByName(name);
  if (!encoding) {
    error = QStringLiteral("unknown encoding '%1' (hex, base32, base64 or base64url)").arg(name);
    return false;
  }
  options.Choice.Encoding = *encoding;
  options.ChoiceGiven = true;
  return true;
}

// toInt fails on anything that is not a whole number, so "-j x", "-j 0" and "-j 2000" are all
// refused. The accepted range is 1 to 1024 inclusive.
bool TakeWorkers(const QString& text, TCliOptions& options, QString& error) {
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok || n < 1 || n > 1024) {
    error = QStringLiteral("-j takes a number of workers from 1 to 1024, not '%1'").arg(text);
    return false;
  }
  options.Workers = n;
  return true;
}

// The empty name is stored but the false return stops the parse, so it is never used. An empty
// value comes from "--output=" or from an empty next argument.
bool TakeOutput(const QString& path, TCliOptions& options, QString& error) {
  if (path.isEmpty()) error = QStringLiteral("-o needs a file name");
  options.Output = path;
  return !path.isEmpty();
}

// Compared without case, so "GNU" and "Velk" are accepted too.
bool TakeFormat(const QString& name, TCliOptions& options, QString& error) {
  if (name.compare(u"gnu", Qt::CaseInsensitive) == 0) {
    options.Form = lfGnu;
  } else if (name.compare(u"velk", Qt::CaseInsensitive) == 0) {
    options.Form = lfVelk;
  } else {
    error = QStringLiteral("unknown format '%1' (gnu or velk)").arg(name);
    return false;
  }
  return true;
}

// Reached only through "--csv=FORM", so it also sets Csv. CsvForm stays unset unless a form is
// given, and CsvFormOf then picks one.
bool TakeCsvForm(const QString& name, TCliOptions& options, QString& error) {
  if (name.compare(u"excel", Qt::CaseInsensitive) == 0) {
    options.CsvForm = cfSpreadsheet;
  } else if (name.compare(u"plain", Qt::CaseInsensitive) == 0) {
    options.CsvForm = cfPlain;
  } else {
    error = QStringLiteral("unknown CSV form '%1' (excel or plain)").arg(name);
    return false;
  }
  options.Csv = true;
  return true;
}

// "-cLIST" and "--check=LIST" name a list; the paths after -c are lists too.
bool TakeCheckList(const QString& path, TCliOptions& options, QString& error) {
  // Check is set before the empty name is refused, the same pattern as -o. Each call appends one
  // more list, so "-ca -cb" names two lists.
  if (path.isEmpty()) error = QStringLiteral("-c needs a list file");
  options.Check = true;
  options.CheckLists.append(path);
  return !path.isEmpty();
}

// A single signature file: a later --signature replaces the earlier one.
bool TakeSignature(const QString& path, TCliOptions& options, QString& error) {
  if (path.isEmpty()) error = QStringLiteral("--signature needs a signature file");
  options.Signature = path;
  return !path.isEmpty();
}

// Repeatable, each folder appended. Only an empty name is refused here; whether --audit was given
// is checked later in AuditConflictIn.
bool TakeAuditDir(const QString& path, TCliOptions& options, QString& error) {
  if (path.isEmpty()) error = QStringLiteral("--audit-dir needs a folder");
  options.AuditDirs.append(path);
  return !path.isEmpty();
}

// A value that names a file is a public key file; any other a fingerprint.
bool TakeSigner(const QString& text, TCliOptions& options, QString& error) {
  // An existing file is always read as a key, never as a fingerprint. A file that is neither an
  // Ed25519 key nor an OpenPGP key file is an error rather than a second try as a fingerprint.
  if (QFileInfo(text).isFile()) {
    if (!ReadEd25519Key(text) && !IsOpenPgpKeyFile(text)) {
      error = QStringLiteral("--signed-by: '%1' is no signify, minisign or OpenPGP public key file").arg(text);
      return false;
    }
    // Stored as an absolute path, so it names the same file whatever folder is current when it is
    // read.
    options.SignedByKeys.append(QFileInfo(text).absoluteFilePath());
    return true;
  }
  // Stored in the form NormalFingerprint returns, not as typed, so two spellings of one
  // fingerprint compare equal later.
  const std::optional<QString> fingerprint = NormalFingerprint(text);
  if (!fingerprint) {
    error = QStringLiteral("--signed-by takes a key's whole fingerprint (40 hex digits) or a key file, not '%1'")
                .arg(text);
    return false;
  }
  // Repeatable: each key is appended, and the usage says any one of them will do.
  options.SignedBy.append(*fingerprint);
  return true;
}

// Whitespace around the key is dropped. A key of only spaces counts as empty and is refused, and
// the trimmed text is what gets stored.
bool TakeSignKey(const QString& keyId, TCliOptions& options, QString& error) {
  if (keyId.trimmed().isEmpty()) error = QStringLiteral("--sign needs a key: its fingerprint or a user id");
  options.SignKey = keyId.trimmed();
  return !options.SignKey.isEmpty();
}

// The switches of sha256sum -c, each a flag of the options.
struct TCheckSwitch {
  // The spelling compared whole against an argument; these switches take no value.
  QLatin1StringView Name;
  // A pointer to the bool member the switch sets, so one table can both set the flags and check
  // them.
  bool TCliOptions::*Flag;
};
// The table drives parsing and the "meaningful only with -c" check, so a switch added here is
// covered by both. When several are given without -c, the first in this order is the one named.
constexpr TCheckSwitch kCheckSwitches[] = {
    {QLatin1StringView("--ignore-missing"), &TCliOptions::IgnoreMissing},
    {QLatin1StringView("--quiet"), &TCliOptions::Quiet},
    {QLatin1StringView("--status"), &TCliOptions::Status},
    {QLatin1StringView("--strict"), &TCliOptions::Strict},
    {QLatin1StringView("--warn"), &TCliOptions::Warn},
    {QLatin1StringView("--require-signature"), &TCliOptions::RequireSignature},
    {QLatin1StringView("--audit"), &TCliOptions::Audit},
};

// --audit walks a list's folder: a list read from standard input has none to walk.
QString AuditConflictIn(const TCliOptions& options) {
  // When --ignore-new and --audit-dir are both given without --audit, only --ignore-new is named.
  if (!options.Audit && (options.IgnoreNew || !options.AuditDirs.isEmpty()))
    return QStringLiteral("%1 is meaningful only with --audit")
        .arg(options.IgnoreNew ? QStringLiteral("--ignore-new") : QStringLiteral("--audit-dir"));
  // A list read from "-" can be audited only when --audit-dir supplies the folders to walk.
  if (options.Audit && options.AuditDirs.isEmpty() && options.CheckLists.contains(QStringLiteral("-")))
    return QStringLiteral("--audit walks the list's folder: a list read from standard input has none (give "
                          "--audit-dir DIR)");
  return {};
}

// --update rewrites a list file in place, signed only as --sign signs it.
QString UpdateConflictIn(const TCliOptions& options) {
  // Without --update, the only conflict left here is --prune.
  if (!options.Update) return options.Prune ? QStringLiteral("--prune is meaningful only with --update") : QString();
  // CheckLists already holds the paths at this point, because ParseCliArguments moves them there
  // for --update.
  if (options.CheckLists.isEmpty()) return QStringLiteral("--update needs a list file");
  // Both "-" and any path IsStreamPath reports are refused, because the list file is rewritten
  // where it lies.
  for (const QString& list : options.CheckLists)
    if (list == u"-" || IsStreamPath(list))
      return QStringLiteral("--update rewrites a list file: '%1' is a stream").arg(list);
  // Form is lfUnset unless --format or --gnu was given, so this test covers both spellings.
  if (!options.Output.isEmpty() || options.Csv || options.Form != lfUnset)
    return QStringLiteral("--update writes the list in its own form, in place: not with -o, --csv or --format");
  if (options.ClearSign)
    return QStringLiteral("--update signs a list anew with a detached signature: not with --clearsign");
  return {};
}

// The combinations that make no sense, once every argument has been read.
QString ConflictIn(const TCliOptions& options) {
  // The --update rules come first, so "--update -o x" reports the --update message, not the later
  // -o rules.
  if (const QString update = UpdateConflictIn(options); !update.isEmpty()) return update;
  const bool checking = options.Check;
  // An empty argument is a path, and with -c it becomes a list named "". That case reaches here
  // and not TakeCheckList, which only sees "-cLIST" and "--check=LIST".
  if (checking && options.CheckLists.contains(QString()))
    return QStringLiteral("-c needs a list file");
  // Every switch in kCheckSwitches sets a bool, so any of them being true without -c is a
  // conflict.
  if (!checking)
    for (const TCheckSwitch& flag : kCheckSwitches)
      if (options.*flag.Flag) return QStringLiteral("%1 is meaningful only with -c").arg(flag.Name);
  // --signature is named when both it and --signed-by are given.
  if (!checking && (!options.Signature.isEmpty() || !options.SignedBy.isEmpty() || !options.SignedByKeys.isEmpty()))
    return QStringLiteral("%1 is meaningful only with -c")
        .arg(options.Signature.isEmpty() ? QStringLiteral("--signed-by") : QStringLiteral("--signature"));
  if (const QString audit = AuditConflictIn(options); !audit.isEmpty()) return audit;
  // One detached signature file can only belong to one list.
  if (!options.Signature.isEmpty() && options.CheckLists.size() > 1)
    return QStringLiteral("--signature names the signature of one list: give -c one list with it");
  // SignKey is empty unless --sign gave a key, because TakeSignKey refuses an empty one.
  if (options.ClearSign && options.SignKey.isEmpty())
    return QStringLiteral("--clearsign is meaningful only with --sign KEYID");
  // Without --update, the file signed is the one -o writes, so -o must name a real file. "-o -"
  // counts as standard output, not a file. With --update, the list itself is signed.
  if (!options.SignKey.isEmpty() && !options.Update && (options.Output.isEmpty() || options.Output == u"-"))
    return QStringLiteral("--sign signs the file -o writes: give -o FILE");
  // A clear-signed message wraps a checksum list, and CSV is not one.
  if (options.ClearSign && options.Csv)
    return QStringLiteral("--clearsign makes a checksum list a signed message: not with --csv");
  // -o with -c writes the digests computed from one list, so two lists would have nowhere to go.
  if (checking && !options.Output.isEmpty() && options.CheckLists.size() > 1)
    return QStringLiteral("-o writes the digests of one list: give -c one list with it");
  // With -c, standard output carries the verdicts, so the CSV table needs a file of its own.
  if (checking && options.Csv && options.Output.isEmpty())
    return QStringLiteral("--csv with -c needs -o FILE: the verdicts go to standard output");
  // With --update the lists take the place of paths, so no path is required.
  if (!checking && !options.Update && options.Paths.isEmpty()) return QStringLiteral("no files or folders given");
  // --format is rejected with -c or --csv even when it would match the default.
  if (options.Form != lfUnset && (checking || options.Csv))
    return QStringLiteral("--format and --gnu choose an output form of hashing: not with -c or --csv");
  // GNU lines carry hex digests only. For example, "--gnu -e base64" stops here.
  if (options.Form == lfGnu && (options.Choice.Encoding != enHex || options.Choice.Measure()))
    return QStringLiteral("--format gnu writes hexadecimal digests: not with -e or a content measure");
  // As the window's Save As: the tools would fail every file of a SUMS list of another algorithm.
  if (WritesGnuLines(options) && IsSumsName(options.Output) &&
      AlgorithmFromListExtension(options.Output) != options.Choice.Algorithm)
    return SumsNameMismatchText(options.Output, AlgorithmName(options.Choice.Algorithm));
  // An empty string means no conflict.
  return {};
}

}  // namespace

// An explicit form wins. Otherwise the default is plain on standard output and excel in a file.
// For example, "--csv" gives cfPlain and "--csv -o t.csv" gives cfSpreadsheet.
TCsvForm CsvFormOf(const TCliOptions& options) {
  if (options.CsvForm) return *options.CsvForm;
  return options.Output.isEmpty() ? cfPlain : cfSpreadsheet;
}

// The cases are tried in order. Under -c, --csv or --format velk it is never GNU lines, and under
// --format gnu it always is. On standard output it is GNU only for hex digests without a content
// measure. In a file it is GNU only when the name is a SUMS name and GnuListApplies to the choice.
// For example, "-o SHA256SUMS" depends on GnuListApplies, and "-o list.txt" gives false.
bool WritesGnuLines(const TCliOptions& options) {
  if (options.Check || options.Csv || options.Form == lfVelk) return false;
  if (options.Form == lfGnu) return true;
  if (options.Output.isEmpty()) return options.Choice.Encoding == enHex && !options.Choice.Measure();
  return IsSumsName(options.Output) && GnuListApplies(options.Choice);
}

// `input` says whether standard input is a terminal. It only decides whether a run with no path
// reads from the pipe.
TCliParse ParseCliArguments(const QStringList& arguments, TStandardInput input) {
  TCliOptions options;
  QString error;
  // Set by "--"; from then on every argument is a path, even one beginning with '-'.
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // "-" alone is standard input, taken as a path, and a word without a leading '-' is a path.
    // Options and paths may therefore be mixed in any order.
    if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
      options.Paths.append(arg);
      continue;
    }
    if (arg == u"--") {
      optionsEnded = true;
      continue;
    }
    // A plain switch sets its field and goes on, so a later argument can still fail the parse. "-h
    // --bogus" is refused as an unknown option.
    if (arg == u"-h" || arg == u"--help") {
      options.ShowHelp = true;
      continue;
    }
    if (arg == u"--version") {
      options.ShowVersion = true;
      continue;
    }
    // The same as "--format gnu", but it does not go through TakeFormat.
    if (arg == u"--gnu") {
      options.Form = lfGnu;
      continue;
    }
    if (arg == u"--list-algorithms") {
      options.ListAlgorithms = true;
      continue;
    }
    if (arg == u"--list-algorithm-spellings") {
      options.ListSpellings = true;
      continue;
    }
    if (arg == u"--lowercase") {
      options.Choice.Lowercase = true;
      continue;
    }
    if (arg == u"--csv") {
      options.Csv = true;
      continue;
    }
    if (arg == u"--ignore-new") {
      options.IgnoreNew = true;
      continue;
    }
    if (arg == u"--update") {
      options.Update = true;
      continue;
    }
    if (arg == u"--prune") {
      options.Prune = true;
      continue;
    }
    if (arg == u"--clearsign") {
      options.ClearSign = true;
      continue;
    }
    // The exact "-c" is caught here and only sets Check. Its lists come from the paths after the
    // loop, so "-c SUMS" works through the paths. The kValued entry for -c sees only "-cLIST" and
    // "--check=LIST".
    if (arg == u"-c" || arg == u"--check") {
      options.Check = true;
      continue;
    }
    // An exact match against the check switches; none of them accepts "=VALUE".
    if (const auto* flag = std::find_if(std::begin(kCheckSwitches), std::end(kCheckSwitches),
                                        [&arg](const TCheckSwitch& f) { return arg == f.Name; });
        flag != std::end(kCheckSwitches)) {
      // Sets the member the table's pointer names on this options object.
      options.*flag->Flag = true;
      continue;
    }

    // Options with a value: "-a NAME", "-aNAME", "--algorithm NAME", "--algorithm=NAME".
    struct TValued {
      // An empty Short marks an option that has only its long spelling.
      QLatin1StringView Short, Long;
      // Stores the value, or fills the error and returns false.
      bool (*Take)(const QString&, TCliOptions&, QString&);
    };
    // Static, so the table is built once and not on every argument.
    static const TValued kValued[] = {
        {QLatin1StringView("-a"), QLatin1StringView("--algorithm"), TakeAlgorithm},
        {QLatin1StringView("-e"), QLatin1StringView("--encoding"), TakeEncoding},
        {QLatin1StringView("-j"), QLatin1StringView("--jobs"), TakeWorkers},
        {QLatin1StringView("-o"), QLatin1StringView("--output"), TakeOutput},
        {QLatin1StringView("-c"), QLatin1StringView("--check"), TakeCheckList},
        {QLatin1StringView(), QLatin1StringView("--format"), TakeFormat},
        {QLatin1StringView(), QLatin1StringView("--signature"), TakeSignature},
        {QLatin1StringView(), QLatin1StringView("--signed-by"), TakeSigner},
        {QLatin1StringView(), QLatin1StringView("--audit-dir"), TakeAuditDir},
        {QLatin1StringView(), QLatin1StringView("--sign"), TakeSignKey},
        // "--csv" alone is no option with a value: only "--csv=FORM" reaches here.
        {QLatin1StringView(), QLatin1StringView("--csv"), TakeCsvForm},
    };
    // Stays null when no entry matches, which makes the argument an unknown option.
    const TValued* matched = nullptr;
    QString value;
    // False means the value is the next argument; true means it was attached to the option itself.
    bool hasValue = false;
    // The first entry that matches wins. The "=" makes a long prefix distinct, so "--sign" and
    // "--signature=F" never mistake one another.
    for (const TValued& v : kValued) {
      if (arg == v.Short || arg == v.Long) {
        matched = &v;
      } else if (arg.startsWith(v.Long + u'=')) {
        matched = &v;
        // Skips the name and the '='. For example, "--jobs=4" gives the value "4".
        value = arg.mid(v.Long.size() + 1);
        hasValue = true;
      } else if (!v.Short.isEmpty() && !arg.startsWith(u"--") && arg.startsWith(v.Short)) {
        matched = &v;
        value = arg.mid(v.Short.size());
        hasValue = true;
      }
      // Stops the search so that a later entry cannot replace the match.
      if (matched) break;
    }
    // The argument starts with '-' but matches no flag and no valued option.
    if (!matched) return Fail(QStringLiteral("unknown option '%1'").arg(arg));
    if (!hasValue) {
      // An option that needs a value may not be the last argument.
      if (i + 1 >= arguments.size()) return Fail(QStringLiteral("option '%1' needs a value").arg(arg));
      // The next argument is taken as the value whatever it looks like. For example, "-o -c" names
      // an output file "-c".
      value = arguments[++i];
    }
    // The first failing Take ends the parse with its message, and later arguments are not read.
    if (!matched->Take(value, options, error)) return Fail(error);
  }
  // Help, version and the listings return before paths are moved and before ConflictIn runs.
  // Options that would conflict therefore do not hide the help.
  if (options.ShowHelp || options.ShowVersion || options.ListAlgorithms || options.ListSpellings) return {options, {}};
  // Options go anywhere, as with coreutils: with -c, every path is a list, and with none the
  // list is standard input, as "sha256sum -c < SHA256SUMS" reads it.
  if (options.Check || options.Update) {
    // Paths are appended after any lists from "-cLIST" or "--check=LIST", so those lists come
    // first.
    options.CheckLists += options.Paths;
    options.Paths.clear();
    // --update alone gets no standard-input list, so UpdateConflictIn then reports that a list
    // file is needed.
    if (options.CheckLists.isEmpty() && !options.Update) options.CheckLists.append(QStringLiteral("-"));
  } else if (options.Paths.isEmpty() && input == siNotTerminal) {
    // "cat f | velk-cli" hashes what is piped in, as sha256sum does; on a terminal, no PATH is
    // a mistake rather than a wait for typed input.
    options.Paths.append(QStringLiteral("-"));
  }
  // Checked only now, because options may come in any order and only the whole set shows a
  // conflict.
  if (const QString conflict = ConflictIn(options); !conflict.isEmpty()) return Fail(conflict);
  return {options, {}};
}

// The help text as one string, each line ended by "\n", with option descriptions lined up in one
// column.
QString CliUsage() {
  return QStringLiteral(
      "Usage: velk-cli [OPTIONS] [PATH...]\n"
      "       velk-cli [OPTIONS] -c [LIST...]\n"
      "       velk-cli [OPTIONS] [-c] --update LIST...\n"
      "\n"
      "Hashes files and folders (folders are walked depth first, each in name order) and prints\n"
      "one line per file, in list order, as soon as the file and every one before it are done,\n"
      "as sha256sum and b3sum print them: DIGEST  PATH, the digest in lower-case hex, the name\n"
      "escaped as they escape it when it holds a backslash or a line break. A PATH of '-' is\n"
      "standard input, and so is no PATH when standard input is not a terminal\n"
      "('cat f | velk-cli' prints 'DIGEST  -'); a named pipe or device given as a PATH\n"
      "(<(command), /dev/stdin) is read once to its end, while one met in a folder is an error\n"
      "line. Files that could not be read are reported on standard error.\n"
      "\n"
      "  -a, --algorithm NAME   algorithm (default SHA-256): a name --list-algorithms prints, in\n"
      "                         any case and with or without hyphens (sha256, sha3-256, crc32),\n"
      "                         or a tool's name: b3 or blake3, b2 (BLAKE2b-512), xxh32, xxh64,\n"
      "                         xxh3, xxh128\n"
      "  -e, --encoding NAME    hex, base32, base64 or base64url (default hex)\n"
      "      --lowercase        hex and Base32 digests in lower case (with --format velk)\n"
      "      --format FORM      the form of the lines: gnu (the default on standard output), as\n"
      "                         the tools write them, which 'sha256sum -c' and 'b3sum -c' read;\n"
      "                         an algorithm no such tool has is written 'TAG (PATH) = DIGEST', as\n"
      "                         cksum reads it; or velk, the window's form: DIGEST *PATH, the hex\n"
      "                         in upper case, '; PATH: MESSAGE' for a file that could not be\n"
      "                         read. With -e or a content measure, lines are in the window's form\n"
      "      --gnu              the same as --format gnu\n"
      "  -j, --jobs N           number of worker threads (default: one per processor)\n"
      "  -o, --output FILE      write a checksum list to FILE instead (the bytes the window's\n"
      "                         Save As writes: UTF-8 with byte order mark, CR LF, a header\n"
      "                         naming the algorithm, a footer counting the files; with --format\n"
      "                         gnu, or when FILE has a SUMS name such as SHA256SUMS or B3SUMS,\n"
      "                         the tools' lines, without the files that could not be read; a\n"
      "                         SUMS name of another algorithm is refused); files inside FILE's\n"
      "                         folder are written relative to it, others with full paths; an\n"
      "                         existing FILE in a folder walked is left out of the list\n"
      "      --sign KEYID       sign FILE, the list -o writes (hashing or with -c), with your\n"
      "                         OpenPGP secret key KEYID (its fingerprint, or a user id gpg takes\n"
      "                         that names one key) through your GnuPG keyring and agent: the\n"
      "                         armoured detached signature goes to FILE.asc, and covers exactly\n"
      "                         the bytes of FILE. When the signing fails, FILE and FILE.asc are\n"
      "                         left as they were (exit status 1)\n"
      "      --clearsign        with --sign: FILE itself is the clear-signed list, no FILE.asc\n"
      "      --csv[=FORM]       write CSV (Name, digest, Size, Type, Modified, Path) instead of a\n"
      "                         checksum list: to FILE with -o, else to standard output. FORM\n"
      "                         plain (the default on standard output) is RFC 4180 as a program\n"
      "                         reads it: the header row first, every cell exactly as it is;\n"
      "                         excel (the default in FILE) is the table the window writes for\n"
      "                         spreadsheets: a byte order mark, 'sep=,', and a \"'\" before a\n"
      "                         cell that would run as a formula\n"
      "  -c, --check            verify the files the checksum lists named as PATHs name, one list\n"
      "                         after the other ('-', or no PATH: read the list from standard input;\n"
      "                         a pipe such as <(command) or /dev/stdin is read too). Lines may be\n"
      "                         VELK's, GNU's ('digest  name') or tagged ('SHA256 (name) = digest'),\n"
      "                         also in a PGP clear-signed list (only its signed text). The\n"
      "                         algorithm comes from the list's header, else from its name\n"
      "                         (SHA256SUMS, B3SUMS, ...) or extension (.sha256, .md5, ...), else\n"
      "                         from its tags, else from -a and -e when either is given, else\n"
      "                         from the one algorithm that made the digests of its smallest files\n"
      "                         (up to five, each up to 16 MiB; a checksum such as CRC-32 only\n"
      "                         where no cryptographic algorithm has their length), else from the\n"
      "                         default; but when no digest has the length of that algorithm and\n"
      "                         all are hex of the length of MD5, SHA-1 or a SHA-2, from that\n"
      "                         length. Relative names are read from the list's folder, and a\n"
      "                         name that names nothing there from the current folder (for\n"
      "                         standard input, a pipe or /dev/fd/N, from the current folder\n"
      "                         only); where both hold it, the file beside the list is checked\n"
      "                         and standard error says so. Prints\n"
      "                         'PATH: OK', 'PATH: FAILED' or 'PATH: MESSAGE' (the file could not\n"
      "                         be read) per line of the list as it is done, then a summary line\n"
      "                         'N files: N OK, N FAILED, N could not be read'. With -o, FILE gets\n"
      "                         the list of the digests computed, with a line '; FAILED' before\n"
      "                         each file that failed and '; PATH: MESSAGE' for each that could not\n"
      "                         be read (with --csv, FILE holds the CSV table, which has no\n"
      "                         verdicts: they are in the list output and on standard output). FILE\n"
      "                         may not be LIST itself: its digests are the reference (exit status\n"
      "                         2); -o takes one list. Lines that are no checksum lines (no digest of\n"
      "                         the list's encoding first, or no name) are counted on standard\n"
      "                         error; a file with no checksum line is not a checksum list (exit\n"
      "                         status 1), and so is a file of two signed messages. A list's\n"
      "                         signature is checked: its own when clear-signed (OpenPGP) or when\n"
      "                         signify signed it embedded (its first two lines), else LIST.sign,\n"
      "                         LIST.gpg, LIST.asc, LIST.sig or LIST.minisig beside it. OpenPGP\n"
      "                         keys are those of your GnuPG keyring and of /usr/share/keyrings\n"
      "                         (read only; no key is fetched); signify and minisign keys are the\n"
      "                         .pub files in ~/.config/VELK/keys ($XDG_CONFIG_HOME/VELK/keys) and\n"
      "                         /etc/signify, and those --signed-by names. Standard error says\n"
      "                         'Signed by NAME <MAIL> (FINGERPRINT)' (signify and minisign: the\n"
      "                         key file's comment and the key number) before the verdicts, or\n"
      "                         that the signature is BAD: then no file is checked, each line\n"
      "                         reads 'PATH: Not checked: the list's signature is bad' and the exit\n"
      "                         status is 1; a key you do not have is said and changes nothing\n"
      "      --signature FILE   with -c: the list's detached signature is FILE\n"
      "      --signed-by FINGERPRINT|KEYFILE\n"
      "                         with -c: the list must have a good signature by this key (an\n"
      "                         OpenPGP key's whole fingerprint, or a signify, minisign or OpenPGP\n"
      "                         public key file; repeat for several keys, any one will do), else no\n"
      "                         file is checked and the exit status is 1\n"
      "      --require-signature\n"
      "                         with -c: the same for a good signature by any key\n"
      "      --audit            with -c: what changed since the list was made. After the list's\n"
      "                         lines, walks the list's folder (links to folders are not walked\n"
      "                         into) and prints 'PATH: NEW' for each file the list does not name\n"
      "                         (the list, its signatures and VELK's settings aside); a missing\n"
      "                         file whose digest a new file has reads 'OLD: MOVED to NEW', or\n"
      "                         'OLD: MOVED (2 copies: A, B)', instead. The summary line reads\n"
      "                         'N files: N OK, N FAILED, N missing, N moved, N new'; the exit\n"
      "                         status is 0 only when every file verified and none is new (a\n"
      "                         moved file is a change too).\n"
      "                         Folders that cannot be read are named on standard error (exit\n"
      "                         status 1)\n"
      "      --audit-dir DIR    with --audit: walk DIR instead of the list's folder (repeat for\n"
      "                         several); needed for a list read from standard input\n"
      "      --ignore-new       with --audit: new files are no lines and change no exit status\n"
      "                         (for a list that names only some of the files); moves are found\n"
      "                         all the same\n"
      "      --update           bring each LIST up to date (with -c: after checking it): the\n"
      "                         files in its folder it does not name (as --audit finds them) are\n"
      "                         hashed with its algorithm and their lines appended in its own\n"
      "                         form (GNU lines, escaped where a name needs it; tagged lines;\n"
      "                         VELK's rows before its footer, whose count is made anew), named\n"
      "                         relative to its folder (with './' before them where its first\n"
      "                         line has it). Without -c no file it names is read (but for the few\n"
      "                         a list without header or SUMS name is told its algorithm by, as\n"
      "                         with -c). Its bytes are kept, only lines added; it is put in\n"
      "                         place as -o's FILE is, its permissions kept, and not written at\n"
      "                         all when nothing is new. A moved file's new name is a new file.\n"
      "                         Standard error says what was done ('LIST: 4 new files added').\n"
      "                         A list with a signature beside it is refused (exit status 2)\n"
      "                         unless --sign KEYID signs it anew (LIST.asc; a LIST.sig or\n"
      "                         LIST.minisig --sign cannot make is refused); a clear-signed or\n"
      "                         signify-embedded list is always refused. LIST may not be\n"
      "                         standard input or a pipe\n"
      "      --prune            with --update: the lines of files that do not exist are dropped\n"
      "                         (not those of files that could not be read)\n"
      "      --ignore-missing   with -c: a file that does not exist is no line and no error (a\n"
      "                         list of which no file exists is an error)\n"
      "      --quiet            with -c: no line for a file that verified, and no summary:\n"
      "                         nothing when every file verified, else the summary on standard\n"
      "                         error\n"
      "      --status           with -c: nothing on standard output; the exit status says it\n"
      "      --strict           with -c: lines that are no checksum lines make the exit status 1\n"
      "      --warn             with -c: name each line that is no checksum line on standard\n"
      "                         error, with its line number\n"
      "  -c BAG                 a BagIt bag (RFC 8493), named by its folder (the one holding\n"
      "                         bagit.txt) or by one of its manifests: every line of every\n"
      "                         manifest-ALG.txt and tagmanifest-ALG.txt is checked (md5, sha1,\n"
      "                         sha224, sha256, sha384, sha512), one line per file, then\n"
      "                         'PATH: NEW' for each file in data/ no manifest names, the summary,\n"
      "                         and 'BAG: valid' or 'BAG: not valid: REASONS' (a file missing or\n"
      "                         not in every payload manifest, a wrong Payload-Oxum, a file\n"
      "                         fetch.txt names that is not there: VELK fetches nothing). A\n"
      "                         manifest path that leaves the bag is never read. Exit status 0\n"
      "                         exactly when the bag is valid\n"
      "      --list-algorithms  print the algorithm names\n"
      "      --version          print the version\n"
      "  -h, --help             print this help\n"
      "  --                     the arguments that follow are paths\n"
      "Options may come anywhere among the PATHs.\n"
      "\n"
      "When standard error is a terminal, a progress line (files done, bytes read of the total,\n"
      "percentage of the bytes, MB/s, the file being read) is shown there while files are\n"
      "hashed, as wide as the terminal is: a long path is shortened in its middle, and what\n"
      "does not fit is left out. On a terminal, control characters in names are shown escaped\n"
      "(\\x1b); into a pipe or a file, names keep their bytes.\n"
      "\n"
      "Exit status: 0 when every file was read (with -c: every file of every list verified,\n"
      "and with --audit no file new; with --update alone: every list written or left as it\n"
      "was), 1 when any could not be read, failed, or the output or a list could not be written\n"
      "or read (with --strict also when a list holds lines that are no checksum lines), 2 for\n"
      "bad usage or a signed list --update refuses.\n");
}

}  // namespace velk
