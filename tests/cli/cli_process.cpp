#include "cli_process.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace velk::test {

TCliResult RunVelkCli(const QStringList& args, const QString& workingFolder) {
  QProcess p;
  if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
  p.start(qEnvironmentVariable("VELK_CLI"), args);
  EXPECT_TRUE(p.waitForFinished(120000));
  return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

std::optional<TCliResult> RunTool(const QString& program, const QStringList& args, const QString& folder,
                                  const QProcessEnvironment& environment) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.setProcessEnvironment(environment);
  p.start(program, args);
  if (!p.waitForStarted()) return std::nullopt;
  EXPECT_TRUE(p.waitForFinished(60000));
  return TCliResult{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

std::optional<QString> ClearSigned(const QString& folder, const QString& plain, const QString& signedName) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString home = folder + u"/gnupg"_qs;
  if (!QDir().mkpath(home)) return std::nullopt;
  environment.insert(u"GNUPGHOME"_qs, home);
  const QStringList batch = {u"--batch"_qs, u"--passphrase"_qs, u""_qs, u"--pinentry-mode"_qs, u"loopback"_qs};
  const QStringList key = {u"--quick-gen-key"_qs, u"velk-test@example.invalid"_qs, u"default"_qs, u"default"_qs,
                           u"never"_qs};
  if (!ToolOutput(u"gpg"_qs, batch + key, folder, environment)) return std::nullopt;
  const QString path = folder + u'/' + signedName;
  if (!ToolOutput(u"gpg"_qs, batch + QStringList{u"--clearsign"_qs, u"-o"_qs, path, plain}, folder, environment))
    return std::nullopt;
  return path;
}

std::optional<QByteArray> ToolOutput(const QString& program, const QStringList& args, const QString& folder,
                                     const QProcessEnvironment& environment) {
  const std::optional<TCliResult> run = RunTool(program, args, folder, environment);
  if (!run) return std::nullopt;
  EXPECT_EQ(run->Exit, 0) << program.toStdString() << ": " << run->Err.constData();
  return run->Out;
}

}  // namespace velk::test
