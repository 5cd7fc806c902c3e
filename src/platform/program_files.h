#pragma once
// Where the program keeps its settings and finds its language file: beside the program file
// when it is a copy in a folder of the user's own, otherwise the user's configuration folder.

#include <sys/types.h>

#include <QString>
#include <QStringList>

namespace velk {

// The running program's file ("/usr/bin/velk"); empty when it cannot be found out.
QString ProgramPath();

// The program path with its extension (if any) replaced by `extension` (".cfg").
QString BesideProgram(const QString& programPath, const QString& extension);

// "CONFIG_HOME/VELK" for the value of $XDG_CONFIG_HOME, or "HOME/.config/VELK" when that value is
// empty or not absolute.
QString ConfigFolderIn(const QString& configHome, const QString& home);

// ConfigFolderIn for this process's environment.
QString UserConfigFolder();

// What decides where the settings file lies.
struct TProgramPlace {
  QString Program;              // the program file ("/usr/bin/velk")
  uid_t FolderOwner = 0;        // the owner of the program's folder
  bool FolderWritable = false;  // whether this process may write in that folder
  uid_t User = 0;               // the effective user of this process
  QString ConfigHome;           // $XDG_CONFIG_HOME, empty when unset
  QString Home;                 // the user's home folder
};

// The settings file for `place`: beside the program only when its folder is the user's own (owned
// by the user, not root's, not under /usr) and writable; else in the user's configuration folder.
// So root never leaves a file among the installed program's where no package removes it.
QString SettingsPathFor(const TProgramPlace& place);

// The settings file of the running program, by SettingsPathFor; the configuration folder is
// created when it is chosen. Empty, with `error` set, when it cannot be.
QString DefaultConfigPath(QString& error);

// The files the window's settings may lie in, wherever a copy of it runs from: beside the
// window's program ("velk", in the folder of the running program) and in the user's
// configuration folder. A walk of a user's folders takes neither for a file of the user's.
QStringList WindowSettingsCandidates();

// Where a language file is looked for, in order: beside the program, then in the user's
// configuration folder.
QStringList LanguageFileCandidates();

}  // namespace velk
