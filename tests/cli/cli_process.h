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

// Runs velk-cli with `args` in `workingFolder` (the test's own when empty), standard input empty.
TCliResult RunVelkCli(const QStringList& args, const QString& workingFolder = {});

// Runs another program, such as a tool whose lists VELK reads, in `folder`, with `input` on its
// standard input and then its end; none when it is not installed.
std::optional<TCliResult> RunTool(const QString& program, const QStringList& args, const QString& folder,
                                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                                  const QByteArray& input = {});

// The clear-signed list `name` kept with the tests (see the README beside them), copied into
// `folder`; its path there.
QString StoredSignedList(const QString& name, const QString& folder);
// What velk-cli says of their signature: the key that made it was thrown away.
inline constexpr const char* kStoredListsUnknownKey =
    "signed by a key you do not have (0x0B17D8375025D9FE4B1A9A087E1ABA8F0BBAC599): import it with gpg to check";

// The standard output of RunTool, which must succeed; none when the program is not installed.
std::optional<QByteArray> ToolOutput(const QString& program, const QStringList& args, const QString& folder,
                                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace velk::test
