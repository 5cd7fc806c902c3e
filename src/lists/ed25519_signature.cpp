/*
 * Checks signify and minisign signatures of a list. ParseSignature reads the shared two-line head,
 * checks the 74-byte signature line's algorithm tag and, for minisign, the trusted comment and its
 * global signature. CheckEd25519Signature then tries each key whose number matches, verifying with
 * libcrypto's Ed25519 over the list's bytes or over their BLAKE2b-512. SignifyEmbeddedListStart
 * and IsSignifySignatureLine find where a list embedded after a signify signature begins.
 */
#include "lists/ed25519_signature.h"

#include <openssl/evp.h>

#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "engine/digests/blake2b.h"

namespace velk {

namespace {

constexpr QByteArrayView kLegacy("Ed");      // Ed25519 over the bytes: signify's, minisign -l
constexpr QByteArrayView kPrehashed("ED");   // minisign's: Ed25519 over the bytes' BLAKE2b-512
constexpr QByteArrayView kTrustedComment("trusted comment: ");
constexpr qsizetype kNumberBytes = 8;
constexpr qsizetype kSignatureBytes = 64;
// Two algorithm bytes, the 8-byte key number and the 64-byte signature: 74 bytes once decoded.
constexpr qsizetype kSignatureLineBytes = 2 + kNumberBytes + kSignatureBytes;

// Ed25519 (RFC 8032) of `message` by `key` (32 bytes), checked by libcrypto.
bool VerifiesEd25519(QByteArrayView key, QByteArrayView message, QByteArrayView signature) {
  // The raw key becomes an EVP_PKEY; for a key of a length other than 32 bytes libcrypto gives
  // none, and the check then returns false.
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                  size_t(key.size())),
      EVP_PKEY_free);
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!publicKey || !context || signature.size() != kSignatureBytes) return false;
  // Ed25519 takes no separate digest, so the digest type is null and the whole message goes to one
  // EVP_DigestVerify call.
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                          size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.data()),
                          size_t(message.size())) == 1;
}

QByteArray Blake2b512(QByteArrayView bytes) {
  TBlake2bContext context;
  // The context is set to its maximum output length, the 64-byte digest the prehashed form signs.
  context.Init(TBlake2bContext::MaxOutputBytes);
  context.Update(reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size()));
  QByteArray digest(TBlake2bContext::MaxOutputBytes, Qt::Uninitialized);
  context.Final(reinterpret_cast<uint8_t*>(digest.data()));
  return digest;
}

// A signify or minisign signature file read.
struct TEd25519Signature {
  bool Prehashed = false;
  QByteArray Number;
  QByteArray Signature;
  bool Minisign = false;       // it has a trusted comment and its global signature
  QByteArray TrustedComment;   // without "trusted comment: "
  QByteArray GlobalSignature;  // of Signature and TrustedComment
};

// The line that starts `bytes`, without its end; `rest` is what follows.
QByteArrayView TakeLine(QByteArrayView bytes, QByteArrayView& rest) {
  const qsizetype end = bytes.indexOf('\n');
  rest = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
  QByteArrayView line = end < 0 ? bytes : bytes.first(end);
  // A trailing CR is dropped, so CR LF files read like LF ones.
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

std::optional<TEd25519Signature> ParseSignature(QByteArrayView file, QString& why) {
  const std::optional<TEd25519Head> head = ReadEd25519Head(file);
  if (!head) {
    why = QStringLiteral("it is no signify or minisign signature: its second line is no base64");
    return std::nullopt;
  }
  // A public key file's 42 bytes, for instance, are refused here.
  if (head->Bytes.size() != kSignatureLineBytes) {
    why = QStringLiteral("it is no signify or minisign signature: its second line holds %1 bytes, not %2")
              .arg(head->Bytes.size())
              .arg(kSignatureLineBytes);
    return std::nullopt;
  }
  const QByteArrayView algorithm = QByteArrayView(head->Bytes).first(2);
  if (algorithm != kLegacy && algorithm != kPrehashed) {
    why = QStringLiteral("it is a signature of an algorithm VELK does not know ('%1')")
              .arg(QString::fromLatin1(algorithm.toByteArray().toPercentEncoding()));
    return std::nullopt;
  }
  TEd25519Signature read;
  read.Prehashed = algorithm == kPrehashed;
  read.Number = head->Bytes.sliced(2, kNumberBytes);
  read.Signature = head->Bytes.sliced(2 + kNumberBytes);
  QByteArrayView rest;
  // The third line decides the form: "trusted comment: " makes it minisign; anything else, or
  // nothing, leaves only the first two lines read.
  const QByteArrayView comment = TakeLine(head->Rest, rest);
  if (comment.startsWith(kTrustedComment)) {
    // rest is both input and output, so it moves past the global signature line.
    const std::optional<QByteArray> global = DecodeBase64Line(TakeLine(rest, rest));
    if (!global || global->size() != kSignatureBytes) {
      why = QStringLiteral("its trusted comment has no signature of 64 bytes after it");
      return std::nullopt;
    }
    read.Minisign = true;
    read.TrustedComment = comment.sliced(kTrustedComment.size()).toByteArray();
    read.GlobalSignature = *global;
  } else if (read.Prehashed) {
    why = QStringLiteral("a minisign signature of this form has a trusted comment, and it has none");
    return std::nullopt;
  }
  return read;
}

// minisign writes a key's number as a little-endian number in hex; signify writes none, and its
// bytes are shown in their order.
QString NumberText(const QByteArray& number, bool minisign) {
  QByteArray ordered = number;
  // Number bytes 01 02 … 08 show as "0807060504030201" for minisign and as "0102030405060708"
  // otherwise.
  if (minisign) std::reverse(ordered.begin(), ordered.end());
  return QString::fromLatin1(ordered.toHex().toUpper());
}

// The time minisign writes into a trusted comment ("timestamp:1700000000\tfile:..."); invalid
// when it has none.
QDateTime TimestampIn(const QString& comment) {
  // Up to 12 digits after "timestamp:", set off by whitespace or the text's ends; the seconds are
  // read as UTC.
  static const QRegularExpression kTimestamp(QStringLiteral("(?:^|\\s)timestamp:(\\d{1,12})(?:\\s|$)"));
  const QRegularExpressionMatch match = kTimestamp.match(comment);
  return match.hasMatch() ? QDateTime::fromSecsSinceEpoch(match.captured(1).toLongLong(), Qt::UTC)
                          : QDateTime();
}

}  // namespace

bool StartsEd25519Signature(QByteArrayView head) { return head.startsWith("untrusted comment:"); }

bool IsSignifySignatureLine(QByteArrayView line) {
  const std::optional<QByteArray> bytes = DecodeBase64Line(line);
  // Only the "Ed" tag counts here, and the decoded length must be the 74 bytes of a signature
  // line.
  return bytes && bytes->size() == kSignatureLineBytes && bytes->startsWith(kLegacy);
}

std::optional<qsizetype> SignifyEmbeddedListStart(QByteArrayView file) {
  QByteArrayView afterComment, afterSignature;
  if (!StartsEd25519Signature(file)) return std::nullopt;
  const QByteArrayView comment = TakeLine(file, afterComment);
  const QByteArrayView signature = TakeLine(afterComment, afterSignature);
  // The list reader ends a line at a lone CR too: two lines it would split otherwise are no head
  // of a list it reads, and without an end to the signature line no list follows it.
  const qsizetype start = file.size() - afterSignature.size();
  if (comment.contains('\r') || signature.contains('\r') || file[start - 1] != '\n' ||
      !IsSignifySignatureLine(signature))
    return std::nullopt;
  return start;
}

TSignatureVerdict CheckEd25519Signature(QByteArrayView list, QByteArrayView signature, const QList<TEd25519Key>& keys,
                                        const QStringList& lookedIn) {
  TSignatureVerdict verdict;
  // The verdict starts bad, so every early return after a parse failure reports ssBad with
  // ParseSignature's reason in Why.
  verdict.State = ssBad;
  verdict.Kind = skSignify;
  verdict.Algorithm = QStringLiteral("Ed25519");
  const std::optional<TEd25519Signature> read = ParseSignature(signature, verdict.Why);
  if (!read) return verdict;
  if (read->Minisign) verdict.Kind = skMinisign;
  if (read->Prehashed) verdict.Algorithm = QStringLiteral("Ed25519, BLAKE2b-512");
  verdict.Fingerprint = NumberText(read->Number, read->Minisign);
  // The prehash is computed once before the key loop and kept in prehash, since signedBytes only
  // views it.
  const QByteArray prehash = read->Prehashed ? Blake2b512(list) : QByteArray();
  const QByteArrayView signedBytes = read->Prehashed ? QByteArrayView(prehash) : list;
  bool known = false;
  for (const TEd25519Key& key : keys) {
    // Several keys may share a number; they are tried in order, and the first that verifies gives
    // the verdict.
    if (key.Number != read->Number) continue;
    known = true;
    // A key with the right number that fails still sets known, and the next key is tried.
    if (!VerifiesEd25519(key.Key, signedBytes, read->Signature)) continue;
    verdict.Signer = key.Comment;
    verdict.Keyring = key.Path;
    if (read->Minisign) {
      verdict.Comment = QString::fromUtf8(read->TrustedComment);
      verdict.Signed = TimestampIn(verdict.Comment);
      // The global signature covers the signature bytes followed by the trusted comment, so an
      // edited comment fails here even though the list verified.
      if (!VerifiesEd25519(key.Key, read->Signature + read->TrustedComment, read->GlobalSignature)) {
        SetFault(verdict, sfCommentChanged);
        return verdict;
      }
    }
    verdict.State = ssGood;
    return verdict;
  }
  // Some key had the number but none verified, so the list or the signature differs from what was
  // signed.
  if (known) {
    SetFault(verdict, sfChanged);
    return verdict;
  }
  // No key carried the number, so the verdict names the places keys were looked for.
  verdict.State = ssUnknownKey;
  verdict.KeysLookedIn = lookedIn;
  return verdict;
}

}  // namespace velk
