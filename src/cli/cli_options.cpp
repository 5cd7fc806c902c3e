#include "cli/cli_options.h"

#include "core/algorithm_catalogue.h"
#include "engine/algorithm_dispatch.h"

namespace velk {
namespace {

TCliParse Fail(const QString& message) { return {std::nullopt, message}; }

bool TakeAlgorithm(const QString& name, TCliOptions& options, QString& error) {
  const int index = FindAlgorithmByName(name);
  if (index < 0 || !IsAlgorithmAvailable(index)) {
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

    // Options with a value: "-a NAME", "-aNAME", "--algorithm NAME", "--algorithm=NAME".
    struct TValued {
      QLatin1StringView Short, Long;
      bool (*Take)(const QString&, TCliOptions&, QString&);
    };
    static const TValued kValued[] = {
        {QLatin1StringView("-a"), QLatin1StringView("--algorithm"), TakeAlgorithm},
        {QLatin1StringView("-e"), QLatin1StringView("--encoding"), TakeEncoding},
        {QLatin1StringView("-j"), QLatin1StringView("--jobs"), TakeWorkers},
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
  if (options.Paths.isEmpty()) return Fail(QStringLiteral("no files or folders given"));
  if (!IsAlgorithmAvailable(options.Algorithm))
    return Fail(QStringLiteral("%1 is not available in this build; choose one with -a (see --list-algorithms)")
                    .arg(QLatin1StringView(AlgorithmInfo(options.Algorithm).Name)));
  return {options, {}};
}

QString CliUsage() {
  return QStringLiteral(
      "Usage: velk-cli [OPTIONS] PATH...\n"
      "Hashes files and folders (folders are walked depth first) and prints one line per file:\n"
      "DIGEST *PATH, or '; PATH: MESSAGE' for a file that could not be read.\n"
      "\n"
      "  -a, --algorithm NAME   algorithm, as --list-algorithms names it (default SHA-256)\n"
      "  -e, --encoding NAME    hex, base32, base64 or base64url (default hex)\n"
      "      --lowercase        hex and Base32 digests in lower case\n"
      "  -j, --jobs N           number of worker threads (default: one per processor)\n"
      "      --list-algorithms  print the algorithm names\n"
      "  -h, --help             print this help\n"
      "  --                     the arguments that follow are paths\n"
      "\n"
      "Exit status: 0 when every file was read, 1 when any could not be, 2 for bad usage.\n");
}

}  // namespace velk
