#pragma once
// The window's command line: an optional "/cfg" with a settings path, then data arguments
// (files, folders, or one checksum list).

#include <QString>
#include <QStringList>
#include <optional>

namespace velk {

struct TCommandLine {
  std::optional<QString> ConfigPath;  // given with "/cfg"
  QStringList DataArguments;
};

// `arguments` are those after the program name.
TCommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace velk
