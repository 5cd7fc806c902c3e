#pragma once
// The window program from start to end: its command line, the application object, the window,
// the event loop, and the standard error box for what ends the program before the loop can
// report it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace velk {

// An error the user must see; it ends the program (see ApplicationEventsException).
class TVelkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit TVelkError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The standard error box's text: the message, with a full stop when its last character sorts
// after ".".
QString StandardErrorText(const QString& message);

// What "velk --help" or "velk --version" prints, when that is the only argument and names no
// file (a file of that name is added like any other); none otherwise.
std::optional<QByteArray> InformationRequest(int argc, char** argv);

// A data argument as the window takes it: a file:// URI on this machine stands for the local
// path it names, with every byte of it, as a file manager that passes names only as text on a
// command line passes them; a name of an existing file that merely looks like a URI stays that
// name, and anything else stays as given.
QString DataArgument(const QString& argument, const QString& startFolder);

// The window's command line: an optional "/cfg" with a settings path, then data arguments
// (files, folders, or one checksum list; see DataArgument).
struct TCommandLine {
  std::optional<QString> ConfigPath;  // given with "/cfg", made full
  QStringList DataArguments;
};

// `arguments` are those after the program name, given in `startFolder`: a relative settings
// path names a file there, whatever folder a list loaded later lies in.
TCommandLine ParseCommandLine(const QStringList& arguments, const QString& startFolder);

// Runs `velk`; the exit code is always 0.
int RunWindowProgram(int argc, char** argv);

}  // namespace velk
