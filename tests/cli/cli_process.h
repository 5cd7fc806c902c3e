#pragma once
// Runs the velk-cli program under test.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace velk::test {

struct TCliResult {
  int Exit;
  QByteArray Out, Err;
};

// Runs velk-cli with `args` in `workingFolder` (the test's own when empty).
TCliResult RunVelkCli(const QStringList& args, const QString& workingFolder = {});

// Runs another program, such as a tool whose lists VELK reads, in `folder`; none when it is not
// installed.
std::optional<TCliResult> RunTool(const QString& program, const QStringList& args, const QString& folder,
                                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// `plain`, a file in `folder`, clear-signed by gpg with a key made for the test into `signedName`
// in that folder; its path, or none when gpg is not installed.
std::optional<QString> ClearSigned(const QString& folder, const QString& plain, const QString& signedName);

// The standard output of RunTool, which must succeed; none when the program is not installed.
std::optional<QByteArray> ToolOutput(const QString& program, const QStringList& args, const QString& folder,
                                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace velk::test
