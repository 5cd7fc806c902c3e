#include "ui/program.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QUrl>
#include <cstdio>
#include <cstring>

#include "core/text_compare.h"
#include "platform/current_folder.h"
#include "platform/local_url.h"
#include "ui/frmmain.h"
#include "ui/velk_application.h"

namespace velk {

QString StandardErrorText(const QString& message) {
  // "Failed" gains a full stop, while "done!" and "(see log)" keep their ending, as "!" and ")"
  // sort before ".".
  return !message.isEmpty() && message.back() > u'.' ? message + u'.' : message;
}

std::optional<QByteArray> InformationRequest(int argc, char** argv) {
  struct stat st;
  // A lone argument that names an existing path is data, never a request.
  if (argc != 2 || ::stat(argv[1], &st) == 0) return std::nullopt;
  if (std::strcmp(argv[1], "--version") == 0) return QByteArray("velk " VELK_VERSION "\n");
  if (std::strcmp(argv[1], "--help") != 0) return std::nullopt;
  return QByteArray(
      "Usage: velk [/cfg SETTINGS_FILE] [FILE | FOLDER | LIST]...\n"
      "\n"
      "Opens the VELK window. Files and folders given are added and hashed at once; a single\n"
      "checksum list is loaded and its files verified instead. /cfg names the settings file\n"
      "to read at start and write at close. A file:// URI stands for the file it names.\n"
      "velk-cli is the command-line twin.\n");
}

QString DataArgument(const QString& argument, const QString& startFolder) {
  if (!argument.startsWith(u"file://", Qt::CaseInsensitive)) return argument;
  for (const QChar c : argument) {
    if (c.unicode() > 0x7f) return argument;  // no URI: its bytes would be percent-encoded
  }
  const QUrl url = QUrl::fromEncoded(argument.toLatin1());
  // Only an empty host or "localhost" names this machine.
  const bool onThisMachine = url.host().isEmpty() || url.host() == u"localhost";
  if (!url.isValid() || !url.isLocalFile() || !onThisMachine || url.path().isEmpty()) return argument;
  // An existing file whose name merely looks like a URI keeps that name.
  if (QFileInfo::exists(AbsolutePath(argument, startFolder))) return argument;
  return LocalPathFromUrl(url);
}

TCommandLine ParseCommandLine(const QStringList& arguments, const QString& startFolder) {
  TCommandLine result;
  // "/cfg" is matched without regard to ASCII case; a lone "/cfg" gives neither a settings path
  // nor data arguments.
  if (!arguments.isEmpty() && SameTextAsciiCI(arguments.first(), QStringLiteral("/cfg"))) {
    if (arguments.size() >= 2) result.ConfigPath = AbsolutePath(arguments[1], startFolder);
    result.DataArguments = arguments.mid(2);
  } else {
    result.DataArguments = arguments;
  }
  for (QString& argument : result.DataArguments) argument = DataArgument(argument, startFolder);
  return result;
}

int RunWindowProgram(int argc, char** argv) {
  if (const std::optional<QByteArray> text = InformationRequest(argc, argv)) {
    fwrite(text->constData(), 1, size_t(text->size()), stdout);
    return fflush(stdout) == 0 ? 0 : 1;
  }
  TVelkApplication app(argc, argv);
  try {
    TfrmMain frmMain(app.DataArguments());
    app.OnException = [&frmMain](const QString& message) { frmMain.ApplicationEventsException(message); };
    // Declared after frmMain, so it is destroyed first and clears the handler before the window it
    // captures by reference goes away.
    const auto unhook = qScopeGuard([&app] { app.OnException = nullptr; });
    frmMain.ShowAndRun();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("VELK"), StandardErrorText(QString::fromUtf8(e.what())));
  } catch (...) {
    QMessageBox::critical(nullptr, QStringLiteral("VELK"), QString());
  }
  // Even after an error box, the exit code is 0.
  return 0;
}

}  // namespace velk
