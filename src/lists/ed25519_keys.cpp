/*
 * Reads signify and minisign public key files. FirstLine splits off lines, and ReadEd25519Head
 * takes a comment line and a base64 line through DecodeBase64Line. ParseEd25519Key checks the
 * decoded bytes' length and "Ed" prefix and splits out number and key. Ed25519KeysIn gathers keys
 * through ReadEd25519Key from the files and folders it is given. ReadEd25519Head and
 * DecodeBase64Line also serve the signature reader, which reads the same two-line head.
 */
#include "lists/ed25519_keys.h"

#include <QDir>
#include <QFile>

#include "platform/program_files.h"

namespace velk {

namespace {

constexpr QByteArrayView kUntrustedComment("untrusted comment:");
constexpr QByteArrayView kAlgorithm("Ed");
constexpr qsizetype kNumberBytes = 8;
constexpr qsizetype kKeyBytes = 32;
// A key file is two short lines: anything much larger is not one, and is not read whole.
constexpr qint64 kMaxKeyFileBytes = 4096;

// The line that starts `bytes`, and what follows its end.
QByteArrayView FirstLine(QByteArrayView bytes, QByteArrayView& rest) {
  const qsizetype end = bytes.indexOf('\n');
  // With no LF the whole input is the line and rest is empty; the LF itself belongs to neither.
  rest = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
  return end < 0 ? bytes : bytes.first(end);
}

}  // namespace

std::optional<QByteArray> DecodeBase64Line(QByteArrayView line) {
  while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.chop(1);
  if (line.isEmpty()) return std::nullopt;
  QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(line.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
  // The result converts to true only when decoding succeeded.
  if (!decoded) return std::nullopt;
  return std::move(decoded.decoded);
}

std::optional<TEd25519Head> ReadEd25519Head(QByteArrayView file) {
  QByteArrayView rest;
  QByteArrayView comment = FirstLine(file, rest);
  if (!comment.startsWith(kUntrustedComment)) return std::nullopt;
  // What follows the prefix is kept, with trailing CR and blanks and leading blanks stripped, so
  // "untrusted comment: my key" gives "my key".
  comment = comment.sliced(kUntrustedComment.size());
  while (!comment.isEmpty() && (comment.back() == '\r' || comment.back() == ' ')) comment.chop(1);
  while (comment.startsWith(' ')) comment = comment.sliced(1);
  TEd25519Head head;
  head.Comment = comment.toByteArray();
  // head.Rest receives what follows the second line, which the signature reader goes on to parse.
  const std::optional<QByteArray> bytes = DecodeBase64Line(FirstLine(rest, head.Rest));
  if (!bytes) return std::nullopt;
  head.Bytes = *bytes;
  return head;
}

std::optional<TEd25519Key> ParseEd25519Key(QByteArrayView bytes) {
  const std::optional<TEd25519Head> head = ReadEd25519Head(bytes);
  // Key bytes must be exactly 2 + 8 + 32 = 42 and start with "Ed", so a signature line of 74 bytes
  // is refused here.
  if (!head || head->Bytes.size() != kAlgorithm.size() + kNumberBytes + kKeyBytes ||
      !head->Bytes.startsWith(kAlgorithm))
    return std::nullopt;
  TEd25519Key key;
  key.Number = head->Bytes.sliced(kAlgorithm.size(), kNumberBytes);
  key.Key = head->Bytes.sliced(kAlgorithm.size() + kNumberBytes);
  key.Comment = QString::fromUtf8(head->Comment);
  return key;
}

std::optional<TEd25519Key> ReadEd25519Key(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // At most kMaxKeyFileBytes are read, so a larger file is parsed from its first 4096 bytes only.
  std::optional<TEd25519Key> key = ParseEd25519Key(file.read(kMaxKeyFileBytes));
  if (key) key->Path = path;
  return key;
}

QList<TEd25519Key> Ed25519KeysIn(const QStringList& files, const QStringList& folders) {
  QList<TEd25519Key> keys;
  QStringList paths = files;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    // Only readable regular files matching *.pub, sorted by name; a folder that does not exist
    // yields none.
    for (const QString& name : dir.entryList({QStringLiteral("*.pub")}, QDir::Files | QDir::Readable, QDir::Name))
      paths.append(dir.filePath(name));
  }
  for (const QString& path : paths)
    if (std::optional<TEd25519Key> key = ReadEd25519Key(path)) keys.append(std::move(*key));
  return keys;
}

QStringList DefaultEd25519KeyFolders() {
  return {UserConfigFolder() + QStringLiteral("/keys"), QStringLiteral("/etc/signify")};
}

}  // namespace velk
