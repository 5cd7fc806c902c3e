// velk-cli: the command-line twin of the VELK window, on the same engine.
#include <QCoreApplication>
#include <unistd.h>

#include <cstdio>

#include "cli/cli_options.h"
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "engine/cpu_features.h"
#include "platform/native_path.h"
#include "platform/removal_on_signal.h"

int main(int argc, char** argv) {
  // Before any thread starts: a stopped run leaves no temporary file of -o behind.
  velk::RemoveFilesOnEndingSignals();
  QCoreApplication app(argc, argv);
  if (const std::string_view unsupported = velk::UnsupportedCpuMessage(velk::CpuFeatures()); !unsupported.empty()) {
    fprintf(stderr, "velk-cli: %.*s\n", int(unsupported.size()), unsupported.data());
    return 1;
  }
  // Decoded here rather than by Qt, so names that are not valid UTF-8 keep their bytes.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(velk::PathFromNative(argv[i]));

  const velk::TStandardInput input = isatty(STDIN_FILENO) ? velk::siTerminal : velk::siNotTerminal;
  velk::TCliParse parsed = velk::ParseCliArguments(arguments, input);
  if (!parsed.Options) {
    // The message quotes an argument: on a terminal its control characters are shown escaped.
    const QByteArray message = "velk-cli: " + parsed.Error.toUtf8() + '\n';
    fputs((isatty(fileno(stderr)) ? velk::ForTerminal(message) : message).constData(), stderr);
    fputs("Try 'velk-cli --help'.\n", stderr);
    return 2;
  }
  // -o's file written as it is where the file system makes no unnamed files, to try that path.
  if (!qEnvironmentVariableIsEmpty("VELK_NAMED_TEMPORARY_FILES"))
    parsed.Options->Naming = velk::TTemporaryNaming::AlwaysNamed;
  return velk::RunCli(*parsed.Options, stdout, stderr);
}
