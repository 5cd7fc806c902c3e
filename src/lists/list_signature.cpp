#include "lists/list_signature.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/error_text.h"
#include "platform/readable_file.h"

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

// The signature file at `path`; false with a bad verdict when it cannot be read or is empty.
bool ReadSignatureFile(const QString& path, QByteArray& signature, TSignatureVerdict& verdict) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    verdict.State = ssBad;
    verdict.Why = path + QStringLiteral(": ") + file.errorString();
    return false;
  }
  signature = file.readAll();
  // An empty file is no signature: read as empty, it would stand for a clear-signed list.
  if (!signature.isEmpty()) return true;
  verdict.State = ssBad;
  verdict.Why = path + QStringLiteral(" holds no signature");
  return false;
}

// The signature a list is checked against: `signaturePath` when given, else the list's own
// (empty) when clear-signed, else the one beside it (empty when there is none).
QString SignaturePathFor(const QString& listPath, bool clearSigned, const QString& signaturePath) {
  return !signaturePath.isEmpty() || clearSigned ? signaturePath : DetachedSignatureOf(listPath);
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
  const bool clearSigned = IsClearSigned(list);
  const QString path = SignaturePathFor(listPath, clearSigned, signaturePath);
  if (path.isEmpty() && !clearSigned) return {};
  TSignatureVerdict unread;
  QByteArray signature;
  if (!path.isEmpty() && !ReadSignatureFile(path, signature, unread)) return unread;
  return CheckOpenPgpSignature(list, signature, keyrings);
}

TListFileSignature CheckListFileSignature(const QString& listPath, bool clearSigned, const QString& signaturePath,
                                          const TKeyrings& keyrings) {
  TListFileSignature checked;
  const QString path = SignaturePathFor(listPath, clearSigned, signaturePath);
  if (path.isEmpty() && !clearSigned) return checked;
  QByteArray signature;
  if (!path.isEmpty() && !ReadSignatureFile(path, signature, checked.Verdict)) return checked;
  TReadableFile file;
  if (const int error = file.Open(listPath)) {
    checked.Error = ErrorText(error);
    return checked;
  }
  TListDigester digester;
  int readError = 0;
  const TBytesSource source = [&](uint8_t* buffer, size_t size) -> int64_t {
    const int64_t n = file.Read(buffer, size);
    if (n > 0) digester.Add(QByteArrayView(buffer, qsizetype(n)));
    if (n < 0) readError = int(-n);
    return n;
  };
  checked.Verdict = CheckOpenPgpSignature(source, signature, keyrings);
  // gpg may stop reading a clear-signed list at its signature's end: the digest takes every byte.
  QByteArray rest(qsizetype(1) << 16, Qt::Uninitialized);
  while (readError == 0 && source(reinterpret_cast<uint8_t*>(rest.data()), size_t(rest.size())) > 0) {
  }
  if (readError != 0) {
    checked.Error = ErrorText(readError);
    return checked;
  }
  checked.Read = digester.Digest();
  return checked;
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
