#pragma once
// Bags written as RFC 8493 lays them out, for the tests to check: no peer bag tool is packaged
// for Debian 12, so the test writes the bag the way one would.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <utility>
#include <vector>

namespace velk::test {

struct TBagPayload {
  QByteArray Name;  // below data/, as the file system holds it: any byte but '/' and NUL
  QByteArray Contents;
};

// Writes a bag in `folder`: bagit.txt (version 1.0, UTF-8), data/ with `payload`, one payload
// manifest per algorithm (lines "digest path", paths percent-encoded as the RFC asks), bag-info.txt
// with the Payload-Oxum, and a tagmanifest-sha256.txt over every other tag file.
void WriteBag(const QString& folder, const std::vector<TBagPayload>& payload,
              const std::vector<std::pair<QByteArray, QCryptographicHash::Algorithm>>& algorithms);

// A manifest path as RFC 8493 writes it: CR, LF and '%' percent-encoded, nothing else.
QByteArray EncodedBagPath(const QByteArray& path);

// The hex digest of `bytes`.
QByteArray HexDigest(const QByteArray& bytes, QCryptographicHash::Algorithm algorithm);

// Rewrites the bag's tagmanifest-sha256.txt over its other tag files, after a test changed one
// it means to stay valid.
void WriteTagManifest(const QString& folder);

}  // namespace velk::test
