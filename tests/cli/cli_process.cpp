/*
 * Helpers that start velk-cli or another program as a child process with QProcess and gather its
 * exit code, standard output and standard error into a TCliResult. RunVelkCli finds the program
 * through the VELK_CLI environment variable and gives it an empty standard input. RunTool reports
 * a program that cannot start as no result. ToolOutput builds on RunTool and also expects exit
 * code 0. StoredSignedList copies a stored clear-signed list into a test folder.
 */
#include "cli_process.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace velk::test {

TCliResult RunVelkCli(const QStringList& args, const QString& workingFolder) {
  QProcess p;
  if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
  p.start(qEnvironmentVariable("VELK_CLI"), args);
  // Standard input at its end, as "< /dev/null" gives it: a run with no path reads it.
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(120000));
  return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

std::optional<TCliResult> RunTool(const QString& program, const QStringList& args, const QString& folder,
                                  const QProcessEnvironment& environment, const QByteArray& input) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.setProcessEnvironment(environment);
  p.start(program, args);
  // Unlike RunVelkCli, a program that fails to start gives nullopt, which callers treat as not
  // installed so that they can skip.
  if (!p.waitForStarted()) return std::nullopt;
  p.write(input);
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(60000));
  return TCliResult{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QString StoredSignedList(const QString& name, const QString& folder) {
  const QString path = folder + u'/' + name;
  // The name is added to the failure message, and the path is returned even when the copy failed.
  EXPECT_TRUE(QFile::copy(QStringLiteral(VELK_TEST_DATA "/clearsigned/") + name, path)) << name.toStdString();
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
