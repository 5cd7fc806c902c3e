#pragma once
// Runs the velk-cli program under test.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velk::test {

struct TCliResult {
  int Exit;
  QByteArray Out, Err;
};

// Runs velk-cli with `args` in `workingFolder` (the test's own when empty).
TCliResult RunVelkCli(const QStringList& args, const QString& workingFolder = {});

}  // namespace velk::test
