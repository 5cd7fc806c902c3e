#pragma once
// The window's command line: an optional "/cfg" with a settings path, then data arguments
// (files, folders, or one checksum list).

#include <QString>
#include <QStringList>
#include <optional>

namespace velk {

struct TCommandLine {
  std::optional<QString> ConfigPath;  // given with "/cfg", made full
  QStringList DataArguments;
};

// `arguments` are those after the program name, given in `startFolder`: a relative settings
// path names a file there, whatever folder a list loaded later lies in.
TCommandLine ParseCommandLine(const QStringList& arguments, const QString& startFolder);

}  // namespace velk
