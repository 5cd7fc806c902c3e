#include "platform/program_files.h"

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

bool Writable(const QString& folder) {
  return !folder.isEmpty() && ::access(NativeFromPath(folder).constData(), W_OK) == 0;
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

QString UserConfigFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!base.startsWith(u'/')) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/VELK");
}

QString DefaultConfigPath(QString& error) {
  const QString beside = BesideProgram(ProgramOrStandIn(), QStringLiteral(".cfg"));
  if (Writable(FolderOf(beside))) return beside;
  const QString folder = UserConfigFolder();
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("Cannot create configuration folder: ") + folder;
    return {};
  }
  return folder + u'/' + NameOf(beside);
}

QStringList LanguageFileCandidates() {
  const QString beside = BesideProgram(ProgramOrStandIn(), QStringLiteral(".lng"));
  return {beside, UserConfigFolder() + u'/' + NameOf(beside)};
}

}  // namespace velk
