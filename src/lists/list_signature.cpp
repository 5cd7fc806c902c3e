#include "lists/list_signature.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velk {

namespace {

// Whether a file's first bytes start an OpenPGP signature: armoured, or a binary signature packet
// (tag 2, in the old or the new packet format). A clear-signed copy of the list (many projects
// publish SHA256SUMS.asc so), a signify signature or any other file is not one.
bool StartsDetachedSignature(QByteArrayView head) {
  if (head.startsWith("-----BEGIN PGP SIGNATURE-----")) return true;
  if (head.isEmpty()) return false;
  const uint8_t first = uint8_t(head[0]);
  constexpr uint8_t kSignatureTag = 2;
  const bool oldFormat = (first & 0xC0) == 0x80 && ((first >> 2) & 0x0F) == kSignatureTag;
  const bool newFormat = first == (0xC0 | kSignatureTag);
  return oldFormat || newFormat;
}

bool IsDetachedSignatureFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  return StartsDetachedSignature(file.read(64));
}

}  // namespace

QString DetachedSignatureOf(const QString& listPath) {
  for (const char* extension : {".sign", ".gpg", ".asc", ".sig"}) {
    const QString path = listPath + QLatin1StringView(extension);
    if (IsDetachedSignatureFile(path)) return path;
  }
  return {};
}

bool IsClearSigned(QByteArrayView list) {
  static constexpr QByteArrayView kBegin("-----BEGIN PGP SIGNED MESSAGE-----");
  for (qsizetype at = 0; (at = list.indexOf(kBegin, at)) >= 0; at += kBegin.size())
    if (at == 0 || list[at - 1] == '\n' || list[at - 1] == '\r' || (at == 3 && list.startsWith("\xEF\xBB\xBF")))
      return true;
  return false;
}

TSignatureVerdict CheckListSignature(const QString& listPath, QByteArrayView list, const QString& signaturePath,
                                     const TKeyrings& keyrings) {
  const QString path = !signaturePath.isEmpty() || IsClearSigned(list) ? signaturePath : DetachedSignatureOf(listPath);
  if (path.isEmpty() && !IsClearSigned(list)) return {};
  QByteArray signature;
  if (!path.isEmpty()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      TSignatureVerdict unread;
      unread.State = ssBad;
      unread.Why = path + QStringLiteral(": ") + file.errorString();
      return unread;
    }
    signature = file.readAll();
    // An empty file is no signature: read as empty, it would stand for a clear-signed list.
    if (signature.isEmpty()) {
      TSignatureVerdict empty;
      empty.State = ssBad;
      empty.Why = path + QStringLiteral(" holds no signature");
      return empty;
    }
  }
  return CheckOpenPgpSignature(list, signature, keyrings);
}

std::optional<QString> NormalFingerprint(QStringView text) {
  QString hex = text.toString().remove(u' ').toUpper();
  if (hex.startsWith(u"0X")) hex.remove(0, 2);
  static const QRegularExpression kHex(QStringLiteral("^[0-9A-F]*$"));
  if ((hex.size() != 40 && hex.size() != 64) || !kHex.match(hex).hasMatch()) return std::nullopt;
  return hex;
}

QString GroupedFingerprint(QStringView fingerprint) {
  QString grouped;
  for (qsizetype i = 0; i < fingerprint.size(); i += 4) {
    if (i > 0) grouped += u' ';
    grouped += fingerprint.mid(i, 4);
  }
  return grouped;
}

bool IsGoodSignatureBy(const TSignatureVerdict& verdict, const QStringList& fingerprints) {
  return verdict.State == ssGood && (fingerprints.isEmpty() || fingerprints.contains(verdict.Fingerprint));
}

QString SignatureVerdictText(const TSignatureVerdict& verdict) {
  switch (verdict.State) {
    case ssGood:
      return QStringLiteral("Signed by %1 (%2)").arg(verdict.Signer, GroupedFingerprint(verdict.Fingerprint));
    case ssBad: return QStringLiteral("the list's signature is BAD: %1").arg(verdict.Why);
    case ssUnknownKey:
      return QStringLiteral("signed by a key you do not have (0x%1): import it with gpg to check")
          .arg(verdict.Fingerprint);
    case ssNotSigned: break;
  }
  return QStringLiteral("Not signed");
}

QString BadSignatureRowText() { return QStringLiteral("Not checked: the list's signature is bad"); }

QString SignatureNotAsAskedText(const QStringList& fingerprints) {
  if (fingerprints.isEmpty()) return QStringLiteral("no file was checked: the list has no good signature");
  QStringList grouped;
  for (const QString& fingerprint : fingerprints) grouped.append(GroupedFingerprint(fingerprint));
  return QStringLiteral("no file was checked: the list has no good signature by %1").arg(grouped.join(QStringLiteral(", ")));
}

}  // namespace velk
