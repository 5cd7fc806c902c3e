/*
 * Runs gpg in batch mode against a temporary GNUPGHOME. The constructor imports the secret key,
 * and Ready reports whether that worked. Sign puts its options before the operation, feeds the
 * text on standard input and returns standard output only when gpg exits 0. The destructor stops
 * the gpg-agent started for that home.
 */
#include "support/test_signer.h"

#include <QProcess>
#include <QStandardPaths>

namespace velk::test {
namespace {

// gpg with the signer's home, never asking for a passphrase.
bool RunGpg(const QString& home, const QStringList& args, const QByteArray& input, QByteArray* output = nullptr) {
  QProcess gpg;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // GNUPGHOME points gpg at the temporary home, so the user's own keyring is neither read nor
  // changed.
  environment.insert(QStringLiteral("GNUPGHOME"), home);
  gpg.setProcessEnvironment(environment);
  // Loopback pinentry with an empty passphrase lets a key without a passphrase sign with no
  // prompt.
  gpg.start(QStringLiteral("gpg"),
            QStringList{QStringLiteral("--batch"), QStringLiteral("--pinentry-mode"), QStringLiteral("loopback"),
                        QStringLiteral("--passphrase"), QString()} +
                args);
  if (!gpg.waitForStarted()) return false;
  gpg.write(input);
  // Closing standard input marks the end of the text; without it gpg would wait until the timeout.
  gpg.closeWriteChannel();
  if (!gpg.waitForFinished(60000)) return false;
  // Output is taken even when gpg failed, but Sign discards it then.
  if (output) *output = gpg.readAllStandardOutput();
  return gpg.exitStatus() == QProcess::NormalExit && gpg.exitCode() == 0;
}

}  // namespace

TTestSigner::TTestSigner(const QString& secretKey) {
  // When gpg is missing or the home was not made, no import is tried and Ready stays false.
  if (QStandardPaths::findExecutable(QStringLiteral("gpg")).isEmpty() || !Home.isValid()) return;
  Imported = RunGpg(Home.path(), {QStringLiteral("--import"), secretKey}, {});
}

TTestSigner::~TTestSigner() {
  // The agent gpg started for signing would outlive its home.
  QProcess kill;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("GNUPGHOME"), Home.path());
  kill.setProcessEnvironment(environment);
  kill.start(QStringLiteral("gpgconf"), {QStringLiteral("--kill"), QStringLiteral("gpg-agent")});
  kill.waitForFinished(10000);
}

QByteArray TTestSigner::Sign(const QString& how, const QByteArray& text, const QString& fakedTime, bool armoured) const {
  QStringList args;
  // Without a faked time, gpg uses the real clock.
  if (!fakedTime.isEmpty()) args << QStringLiteral("--faked-system-time") << fakedTime;
  if (armoured) args << QStringLiteral("--armor");
  args << how;
  QByteArray signature;
  return RunGpg(Home.path(), args, text, &signature) ? signature : QByteArray();
}

QByteArray TTestSigner::ClearSigned(const QByteArray& text, const QString& fakedTime) const {
  return Sign(QStringLiteral("--clearsign"), text, fakedTime, true);
}

QByteArray TTestSigner::Detached(const QByteArray& text, const QString& fakedTime, bool armoured) const {
  return Sign(QStringLiteral("--detach-sign"), text, fakedTime, armoured);
}

// The folder is the string VELK_TEST_KEYS holds when this is compiled.
QString TestKey(const QString& name) { return QStringLiteral(VELK_TEST_KEYS "/") + name; }

}  // namespace velk::test
