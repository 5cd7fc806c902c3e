#pragma once
// The public keys of signify and minisign: one form for both, an "untrusted comment:" line and
// then the base64 of "Ed", the key's 8-byte number and its 32-byte Ed25519 key. The user keeps
// them in files; VELK reads them, and never writes or fetches any.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velk {

struct TEd25519Key {
  QByteArray Number;  // 8 bytes: a signature names its key by it
  QByteArray Key;     // 32 bytes
  QString Comment;    // the untrusted comment, without "untrusted comment: "
  QString Path;       // the file it was read from
};

// The key a public key file's bytes hold; none when they hold none: no "untrusted comment:"
// line first, a second line that is no base64, or bytes of another length or algorithm.
std::optional<TEd25519Key> ParseEd25519Key(QByteArrayView bytes);

// The key in the file at `path` (no bigger than a key file can be); none when it holds none.
std::optional<TEd25519Key> ReadEd25519Key(const QString& path);

// The keys of `files`, then of every *.pub in each of `folders` in the order of their names; a
// file that holds no key is passed over.
QList<TEd25519Key> Ed25519KeysIn(const QStringList& files, const QStringList& folders);

// Where keys are looked for: "keys" in VELK's settings folder ($XDG_CONFIG_HOME/VELK, else
// ~/.config/VELK), then /etc/signify, where OpenBSD's and Debian's packages put theirs.
QStringList DefaultEd25519KeyFolders();

// The first two lines of a signify or minisign file: its untrusted comment, without
// "untrusted comment: ", and the bytes of its base64 line; none when the first line is no such
// comment or the second no base64. `rest` is what follows the second line's end.
struct TEd25519Head {
  QByteArray Comment;
  QByteArray Bytes;
  QByteArrayView Rest;
};
std::optional<TEd25519Head> ReadEd25519Head(QByteArrayView file);

// A line's base64 decoded, strictly; none when it is no base64. Blanks and a CR at its end are
// taken off first.
std::optional<QByteArray> DecodeBase64Line(QByteArrayView line);

}  // namespace velk
