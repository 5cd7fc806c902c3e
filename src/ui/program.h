#pragma once
// The window program from start to end: the application object, the window, the event loop,
// and the standard error box for what ends the program before the loop can report it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace velk {

// The standard error box's text: the message, with a full stop when its last character sorts
// after ".".
QString StandardErrorText(const QString& message);

// What "velk --help" or "velk --version" prints, when that is the only argument and names no
// file (a file of that name is added like any other); none otherwise.
std::optional<QByteArray> InformationRequest(int argc, char** argv);

// Runs `velk`; the exit code is always 0.
int RunWindowProgram(int argc, char** argv);

}  // namespace velk
