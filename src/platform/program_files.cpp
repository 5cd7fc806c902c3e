#include "platform/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "platform/native_path.h"

namespace velk {
namespace {

QString FolderOf(const QString& path) { return path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 0)); }
QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// The program file, or a stand-in whose folder no one can write when it cannot be found out.
QString ProgramOrStandIn() {
  const QString program = ProgramPath();
  return program.isEmpty() ? QStringLiteral("/velk") : program;
}

bool UnderUsr(const QString& path) { return path == u"/usr" || path.startsWith(u"/usr/"); }

// Root owns the system's folders, so owning the folder is not enough for root: a root-owned
// folder is the system's whoever runs the program.
bool KeptBeside(const TProgramPlace& place) {
  const bool usersOwn = place.FolderOwner == place.User && place.FolderOwner != 0 && !UnderUsr(place.Program);
  return usersOwn && place.FolderWritable;
}

// A folder that cannot be looked at counts as root's and not writable: the settings then go
// where the user surely may write.
TProgramPlace PlaceOf(const QString& program) {
  TProgramPlace place;
  place.Program = program;
  const QByteArray folder = NativeFromPath(FolderOf(program));
  struct stat st {};
  if (!folder.isEmpty() && !folder.contains('\0') && ::stat(folder.constData(), &st) == 0) {
    place.FolderOwner = st.st_uid;
    place.FolderWritable = ::access(folder.constData(), W_OK) == 0;
  }
  place.User = ::geteuid();
  place.ConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  place.Home = QDir::homePath();
  return place;
}

}  // namespace

QString ProgramPath() {
  QByteArray target(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", target.data(), size_t(target.size()));
  if (n <= 0 || n >= target.size()) return {};
  target.truncate(n);
  return PathFromNative(target);
}

QString BesideProgram(const QString& programPath, const QString& extension) {
  const QString name = NameOf(programPath);
  const qsizetype dot = name.lastIndexOf(u'.');
  const qsizetype cut = dot > 0 ? programPath.size() - (name.size() - dot) : programPath.size();
  return programPath.left(cut) + extension;
}

QString ConfigFolderIn(const QString& configHome, const QString& home) {
  const QString base = configHome.startsWith(u'/') ? configHome : home + QStringLiteral("/.config");
  return base + QStringLiteral("/VELK");
}

QString UserConfigFolder() { return ConfigFolderIn(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath()); }

QString SettingsPathFor(const TProgramPlace& place) {
  const QString beside = BesideProgram(place.Program, QStringLiteral(".cfg"));
  if (KeptBeside(place)) return beside;
  return ConfigFolderIn(place.ConfigHome, place.Home) + u'/' + NameOf(beside);
}

QString DefaultConfigPath(QString& error) {
  const TProgramPlace place = PlaceOf(ProgramOrStandIn());
  const QString path = SettingsPathFor(place);
  if (KeptBeside(place)) return path;
  const QString folder = FolderOf(path);
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("Cannot create configuration folder: ") + folder;
    return {};
  }
  return path;
}

QStringList WindowSettingsCandidates() {
  const QString beside = BesideProgram(FolderOf(ProgramOrStandIn()) + QStringLiteral("/velk"), QStringLiteral(".cfg"));
  return {beside, UserConfigFolder() + u'/' + NameOf(beside)};
}

QStringList LanguageFileCandidates() {
  const QString beside = BesideProgram(ProgramOrStandIn(), QStringLiteral(".lng"));
  return {beside, UserConfigFolder() + u'/' + NameOf(beside)};
}

}  // namespace velk
