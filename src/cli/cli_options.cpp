#include "cli/cli_options.h"

#include "core/algorithm_catalogue.h"

namespace velk {
namespace {

TCliParse Fail(const QString& message) { return {std::nullopt, message}; }

bool TakeAlgorithm(const QString& name, TCliOptions& options, QString& error) {
  const int index = FindAlgorithmByName(name);
  if (index < 0) {
    error = QStringLiteral("unknown algorithm '%1' (see --list-algorithms)").arg(name);
    return false;
  }
  options.Algorithm = index;
  return true;
}

bool TakeEncoding(const QString& name, TCliOptions& options, QString& error) {
  const int index = FindEncodingByName(name);
  if (index < 0) {
    error = QStringLiteral("unknown encoding '%1' (hex, base32, base64 or base64url)").arg(name);
    return false;
  }
  options.Encoding = index;
  return true;
}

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

bool TakeOutput(const QString& path, TCliOptions& options, QString& error) {
  if (path.isEmpty()) error = QStringLiteral("-o needs a file name");
  options.Output = path;
  return !path.isEmpty();
}

bool TakeCheckList(const QString& path, TCliOptions& options, QString& error) {
  if (path.isEmpty()) error = QStringLiteral("-c needs a list file");
  options.CheckList = path;
  return !path.isEmpty();
}

// The combinations that make no sense, once every argument has been read.
QString ConflictIn(const TCliOptions& options) {
  const bool checking = !options.CheckList.isEmpty();
  if (checking && !options.Paths.isEmpty()) return QStringLiteral("-c takes one list and no other paths");
  if (checking && options.Csv && options.Output.isEmpty())
    return QStringLiteral("--csv with -c needs -o FILE: the verdicts go to standard output");
  if (!checking && options.Paths.isEmpty()) return QStringLiteral("no files or folders given");
  return {};
}

}  // namespace

TCliParse ParseCliArguments(const QStringList& arguments) {
  TCliOptions options;
  QString error;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
      options.Paths.append(arg);
      continue;
    }
    if (arg == u"--") {
      optionsEnded = true;
      continue;
    }
    if (arg == u"-h" || arg == u"--help") {
      options.ShowHelp = true;
      continue;
    }
    if (arg == u"--list-algorithms") {
      options.ListAlgorithms = true;
      continue;
    }
    if (arg == u"--lowercase") {
      options.Lowercase = true;
      continue;
    }
    if (arg == u"--csv") {
      options.Csv = true;
      continue;
    }

    // Options with a value: "-a NAME", "-aNAME", "--algorithm NAME", "--algorithm=NAME".
    struct TValued {
      QLatin1StringView Short, Long;
      bool (*Take)(const QString&, TCliOptions&, QString&);
    };
    static const TValued kValued[] = {
        {QLatin1StringView("-a"), QLatin1StringView("--algorithm"), TakeAlgorithm},
        {QLatin1StringView("-e"), QLatin1StringView("--encoding"), TakeEncoding},
        {QLatin1StringView("-j"), QLatin1StringView("--jobs"), TakeWorkers},
        {QLatin1StringView("-o"), QLatin1StringView("--output"), TakeOutput},
        {QLatin1StringView("-c"), QLatin1StringView("--check"), TakeCheckList},
    };
    const TValued* matched = nullptr;
    QString value;
    bool hasValue = false;
    for (const TValued& v : kValued) {
      if (arg == v.Short || arg == v.Long) {
        matched = &v;
      } else if (arg.startsWith(v.Long + u'=')) {
        matched = &v;
        value = arg.mid(v.Long.size() + 1);
        hasValue = true;
      } else if (!arg.startsWith(u"--") && arg.startsWith(v.Short)) {
        matched = &v;
        value = arg.mid(v.Short.size());
        hasValue = true;
      }
      if (matched) break;
    }
    if (!matched) return Fail(QStringLiteral("unknown option '%1'").arg(arg));
    if (!hasValue) {
      if (i + 1 >= arguments.size()) return Fail(QStringLiteral("option '%1' needs a value").arg(arg));
      value = arguments[++i];
    }
    if (!matched->Take(value, options, error)) return Fail(error);
  }
  if (options.ShowHelp || options.ListAlgorithms) return {options, {}};
  if (const QString conflict = ConflictIn(options); !conflict.isEmpty()) return Fail(conflict);
  return {options, {}};
}

QString CliUsage() {
  return QStringLiteral(
      "Usage: velk-cli [OPTIONS] PATH...\n"
      "       velk-cli [OPTIONS] -c LIST\n"
      "\n"
      "Hashes files and folders (folders are walked depth first) and prints one line per file,\n"
      "in list order: DIGEST *PATH, or '; PATH: MESSAGE' for a file that could not be read.\n"
      "\n"
      "  -a, --algorithm NAME   algorithm, as --list-algorithms names it (default SHA-256)\n"
      "  -e, --encoding NAME    hex, base32, base64 or base64url (default hex)\n"
      "      --lowercase        hex and Base32 digests in lower case\n"
      "  -j, --jobs N           number of worker threads (default: one per processor)\n"
      "  -o, --output FILE      write a checksum list to FILE instead (the bytes the window's\n"
      "                         Save As writes: UTF-8 with byte order mark, CR LF, a header\n"
      "                         naming the algorithm, a footer counting the files); files inside\n"
      "                         FILE's folder are written relative to it, others with full paths.\n"
      "                         Files that could not be read are also reported on standard error\n"
      "      --csv              write CSV (Name, digest, Size, Type, Modified, Path) instead of a\n"
      "                         checksum list: to FILE with -o, else to standard output\n"
      "  -c, --check LIST       verify the files a checksum list names. The algorithm comes from\n"
      "                         the list's header, else from its extension (.sha256, .md5, ...),\n"
      "                         else from -a and -e. Relative names are read from the list's\n"
      "                         folder. Prints 'PATH: OK', 'PATH: FAILED' or 'PATH: MESSAGE' (the\n"
      "                         file could not be read) per line of the list, then a summary line\n"
      "                         'N files: N OK, N FAILED, N could not be read'. With -o, the\n"
      "                         results are also written to FILE\n"
      "      --list-algorithms  print the algorithm names\n"
      "  -h, --help             print this help\n"
      "  --                     the arguments that follow are paths\n"
      "\n"
      "When standard error is a terminal, a progress line (files done, percentage, MB/s) is\n"
      "shown there while files are hashed.\n"
      "\n"
      "Exit status: 0 when every file was read (with -c: every file verified), 1 when any\n"
      "could not be read, failed, or the output or the list could not be written or read,\n"
      "2 for bad usage.\n");
}

}  // namespace velk
