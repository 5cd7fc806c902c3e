#pragma once
// Where the program keeps its settings and finds its language file: beside the program file,
// as long as that folder is the user's to write; otherwise the user's configuration folder.

#include <QString>
#include <QStringList>

namespace velk {

// The running program's file ("/usr/bin/velk"); empty when it cannot be found out.
QString ProgramPath();

// The program path with its extension (if any) replaced by `extension` (".cfg").
QString BesideProgram(const QString& programPath, const QString& extension);

// "$XDG_CONFIG_HOME/VELK", or "~/.config/VELK" when that variable is unset or not absolute.
QString UserConfigFolder();

// The settings file: beside the program when its folder is writable, else in the user's
// configuration folder, which is created then. Empty, with `error` set, when it cannot be.
QString DefaultConfigPath(QString& error);

// Where a language file is looked for, in order: beside the program, then in the user's
// configuration folder.
QStringList LanguageFileCandidates();

}  // namespace velk
