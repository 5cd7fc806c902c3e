#include "lists/list_signature.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "lists/ed25519_signature.h"
#include "platform/error_text.h"
#include "platform/readable_file.h"

namespace velk {

namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

// A list's bytes after its UTF-8 byte order mark, which the list reader takes off.
QByteArrayView WithoutUtf8Mark(QByteArrayView list) {
  return list.startsWith(kUtf8Mark) ? list.sliced(kUtf8Mark.size()) : list;
}

// Whether a file's first bytes start an OpenPGP packet of `tag`, in the old or the new packet
// format, or its armour `armour`.
bool StartsOpenPgpPacket(QByteArrayView head, uint8_t tag, QByteArrayView armour) {
  if (head.startsWith(armour)) return true;
  if (head.isEmpty()) return false;
  const uint8_t first = uint8_t(head[0]);
  const bool oldFormat = (first & 0xC0) == 0x80 && ((first >> 2) & 0x0F) == tag;
  const bool newFormat = first == (0xC0 | tag);
  return oldFormat || newFormat;
}

// Whether a file's first bytes start an OpenPGP signature: armoured, or a binary signature packet
// (tag 2). A clear-signed copy of the list (many projects publish SHA256SUMS.asc so), a signify
// signature or any other file is not one.
bool StartsDetachedSignature(QByteArrayView head) {
  return StartsOpenPgpPacket(head, 2, "-----BEGIN PGP SIGNATURE-----");
}

bool IsDetachedSignatureFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(64);
  return StartsDetachedSignature(head) || StartsEd25519Signature(head);
}

TSignatureVerdict BadVerdict(const QString& why) {
  TSignatureVerdict bad;
  bad.State = ssBad;
  bad.Why = why;
  return bad;
}

// The keyrings an OpenPGP check reads: the OpenPGP key files named come first, so that the
// verdict names the one that holds the key.
TKeyrings OpenPgpKeyrings(const TKeyrings& keyrings) {
  TKeyrings openPgp = keyrings;
  openPgp.Files.clear();
  for (const QString& file : keyrings.KeyFiles)
    if (IsOpenPgpKeyFile(file)) openPgp.Files.append(file);
  openPgp.Files += keyrings.Files;
  return openPgp;
}

// The verdict of a detached signature's bytes: signify's and minisign's start with their
// untrusted comment, anything else is taken to GnuPG.
TSignatureVerdict CheckDetached(QByteArrayView list, QByteArrayView signature, const TKeyrings& keyrings) {
  if (!StartsEd25519Signature(signature)) return CheckOpenPgpSignature(list, signature, OpenPgpKeyrings(keyrings));
  return CheckEd25519Signature(list, signature, Ed25519KeysIn(keyrings.KeyFiles, keyrings.KeyFolders),
                               keyrings.KeyFiles + keyrings.KeyFolders);
}

// A list that starts with an untrusted comment is read as one that signify signed embedded (its
// first two lines give no rows), so it is checked as one: without a signify signature line
// after that comment it is bad, never taken as a clear-signed or a plain list whose other
// lines the reader would then take for signed ones.
TSignatureVerdict CheckEmbedded(QByteArrayView list, const TKeyrings& keyrings) {
  const std::optional<qsizetype> start = SignifyEmbeddedListStart(list);
  if (!start) {
    TSignatureVerdict bad = BadVerdict(QStringLiteral(
        "it starts with an untrusted comment, as a list signify signed does, and no signify signature line follows it"));
    bad.Kind = skSignify;
    return bad;
  }
  return CheckDetached(list.sliced(*start), list.first(*start), keyrings);
}

// The verdict of `signature` over a list held whole, or of the list's own signature (clear-signed,
// or signify's embedded) when `signature` is empty.
TSignatureVerdict CheckBytes(QByteArrayView list, QByteArrayView signature, const TKeyrings& keyrings) {
  if (!signature.isEmpty()) return CheckDetached(list, signature, keyrings);
  if (StartsEd25519Signature(WithoutUtf8Mark(list))) return CheckEmbedded(WithoutUtf8Mark(list), keyrings);
  return CheckOpenPgpSignature(list, signature, OpenPgpKeyrings(keyrings));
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

// Whether the file at `path` starts, after a UTF-8 byte order mark, as signify's signature does.
bool StartsEd25519File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && StartsEd25519Signature(WithoutUtf8Mark(file.read(64)));
}

// Every byte `source` gives, until its end or an error.
QByteArray AllOf(const TBytesSource& source) {
  QByteArray all;
  QByteArray part(qsizetype(1) << 16, Qt::Uninitialized);
  int64_t n = 0;
  while ((n = source(reinterpret_cast<uint8_t*>(part.data()), size_t(part.size()))) > 0) all.append(part.first(n));
  return all;
}

// The signature a list is checked against: `signaturePath` when given, else the list's own
// (empty) when it carries its own, else the one beside it (empty when there is none).
QString SignaturePathFor(const QString& listPath, bool ownSignature, const QString& signaturePath) {
  return !signaturePath.isEmpty() || ownSignature ? signaturePath : DetachedSignatureOf(listPath);
}

}  // namespace

QStringList SignatureFileNamesOf(const QString& listPath) {
  QStringList paths;
  for (const char* extension : {".sign", ".gpg", ".asc", ".sig", ".minisig"})
    paths.append(listPath + QLatin1StringView(extension));
  return paths;
}

QString DetachedSignatureOf(const QString& listPath) {
  for (const QString& path : SignatureFileNamesOf(listPath))
    if (IsDetachedSignatureFile(path)) return path;
  return {};
}

bool IsOpenPgpKeyFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  return StartsOpenPgpPacket(file.read(64), 6, "-----BEGIN PGP PUBLIC KEY BLOCK-----");
}

TListFileSignature CheckListFileSignature(const QString& listPath, bool ownSignature, const QString& signaturePath,
                                          const TKeyrings& keyrings) {
  TListFileSignature checked;
  const QString path = SignaturePathFor(listPath, ownSignature, signaturePath);
  if (path.isEmpty() && !ownSignature) return checked;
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
  // Ed25519 signs a message whole, so a signify or minisign list is held whole to be checked;
  // gpg is handed an OpenPGP one as it is read.
  const bool ed25519 = signature.isEmpty() ? StartsEd25519File(listPath) : StartsEd25519Signature(signature);
  checked.Verdict = ed25519 ? CheckBytes(AllOf(source), signature, keyrings)
                            : CheckOpenPgpSignature(source, signature, OpenPgpKeyrings(keyrings));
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

bool IsGoodSignatureBy(const TSignatureVerdict& verdict, const QStringList& fingerprints, const QStringList& keyFiles) {
  if (verdict.State != ssGood) return false;
  if (fingerprints.isEmpty() && keyFiles.isEmpty()) return true;
  // A signify or minisign key's number is no fingerprint: anyone can make a key with the same
  // number, so such a key is asked for by its file, and only that file's key will do.
  if (verdict.Kind != skOpenPgp) return keyFiles.contains(verdict.Keyring);
  return fingerprints.contains(verdict.Fingerprint) || keyFiles.contains(verdict.Keyring);
}

QString SignatureVerdictText(const TSignatureVerdict& verdict) {
  switch (verdict.State) {
    case ssGood: {
      const QString signer = verdict.Signer.isEmpty() ? verdict.Keyring : verdict.Signer;
      QString text = QStringLiteral("Signed by %1 (%2)").arg(signer, GroupedFingerprint(verdict.Fingerprint));
      // minisign's trusted comment is the signer's word on what was signed, covered by the signature.
      if (!verdict.Comment.isEmpty())
        text += QStringLiteral(", trusted comment: %1").arg(QString(verdict.Comment).replace(u'\t', u' '));
      return text;
    }
    case ssBad: return QStringLiteral("the list's signature is BAD: %1").arg(verdict.Why);
    case ssUnknownKey:
      if (verdict.Kind != skOpenPgp)
        return QStringLiteral("signed by a %1 key you do not have (key number %2): VELK looks for its .pub file in %3")
            .arg(verdict.Kind == skMinisign ? QStringLiteral("minisign") : QStringLiteral("signify"),
                 verdict.Fingerprint, verdict.KeysLookedIn.join(QStringLiteral(", ")));
      return QStringLiteral("signed by a key you do not have (0x%1): import it with gpg to check")
          .arg(verdict.Fingerprint);
    case ssNotSigned: break;
  }
  return QStringLiteral("Not signed");
}

QString BadSignatureRowText() { return QStringLiteral("Not checked: the list's signature is bad"); }

QString SignatureNotAsAskedText(const QStringList& fingerprints, const QStringList& keyFiles) {
  if (fingerprints.isEmpty() && keyFiles.isEmpty())
    return QStringLiteral("no file was checked: the list has no good signature");
  QStringList grouped;
  for (const QString& fingerprint : fingerprints) grouped.append(GroupedFingerprint(fingerprint));
  grouped += keyFiles;
  return QStringLiteral("no file was checked: the list has no good signature by %1")
      .arg(grouped.join(QStringLiteral(", ")));
}

}  // namespace velk
