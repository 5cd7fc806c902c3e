#pragma once
// Checks a list's signify or minisign signature: Ed25519 over the list's bytes (signify, and
// minisign's legacy form) or over their BLAKE2b-512 (minisign's prehashed form), with libcrypto,
// against the user's public key files (ed25519_keys.h).

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <optional>

#include "lists/ed25519_keys.h"
#include "lists/openpgp_signature.h"

namespace velk {

// Whether a file's first bytes start a signify or minisign signature (or key): an
// "untrusted comment:" line. An OpenPGP signature or a list does not.
bool StartsEd25519Signature(QByteArrayView head);

// Whether `line` is a signify signature line: the base64 of "Ed", a key number and a 64-byte
// signature.
bool IsSignifySignatureLine(QByteArrayView line);

// Where the list of a file that signify signed with the list embedded (signify -S -e) begins:
// after its "untrusted comment:" line and its signature line, which are its first two lines,
// each ended by LF or CR LF; none when `file` is no such file.
std::optional<qsizetype> SignifyEmbeddedListStart(QByteArrayView file);

// The verdict of `signature`, the bytes of a signify or minisign signature file, over `list`,
// with the first of `keys` whose number the signature names and that verifies it. Only the
// first two lines of a signify file are read (OpenBSD's SHA256.sig, the list embedded, is also
// the detached signature of SHA256). A minisign file's trusted comment must verify too. Bad when
// the file is no such signature; an unknown key when no key has its number, and `lookedIn`
// says where keys were looked for.
TSignatureVerdict CheckEd25519Signature(QByteArrayView list, QByteArrayView signature, const QList<TEd25519Key>& keys,
                                        const QStringList& lookedIn);

}  // namespace velk
