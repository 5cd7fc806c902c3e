/*
 * Signs a list by running signify-openbsd or minisign on a copy named LIST in a temporary folder,
 * then returns the signature file the tool wrote. A missing tool, a failed write or a failed,
 * crashed or timed-out run all give no value, so the caller can skip.
 */
#include "support/ed25519_signer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velk::test {

std::optional<QByteArray> Ed25519Signed(TEd25519Signing how, const QByteArray& list, const QString& secretKey) {
  const bool signify = how == esSignify || how == esSignifyEmbedded;
  const QString tool = signify ? QStringLiteral("signify-openbsd") : QStringLiteral("minisign");
  const QTemporaryDir dir;
  if (QStandardPaths::findExecutable(tool).isEmpty() || !dir.isValid()) return std::nullopt;
  const QString listPath = dir.filePath(QStringLiteral("LIST"));
  const QString signaturePath = listPath + (signify ? QStringLiteral(".sig") : QStringLiteral(".minisig"));
  QFile file(listPath);
  // A short write counts as failure, since the tool would otherwise sign fewer bytes than given.
  if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) return std::nullopt;
  file.close();
  QStringList args{QStringLiteral("-S"), QStringLiteral("-s"), secretKey, QStringLiteral("-m"), listPath,
                   QStringLiteral("-x"), signaturePath};
  if (how == esSignifyEmbedded) args.append(QStringLiteral("-e"));
  if (how == esMinisignLegacy) args.append(QStringLiteral("-l"));
  QProcess process;
  process.start(tool, args);
  // Closing standard input keeps a tool that reads it from waiting for more.
  process.closeWriteChannel();
  // The tool gets up to 60000 ms, one minute.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  QFile signature(signaturePath);
  if (!signature.open(QIODevice::ReadOnly)) return std::nullopt;
  return signature.readAll();
}

}  // namespace velk::test
