#include "cli_process.h"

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

}  // namespace velk::test
