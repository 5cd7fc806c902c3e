#pragma once
// Signs the tests' lists with the real gpg, with one of the keys kept with the tests, in a
// GnuPG home of its own that goes with the signer (its agent too).

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace velk::test {

class TTestSigner {
 public:
  // `secretKey` is an armoured secret key file without a passphrase.
  explicit TTestSigner(const QString& secretKey);
  ~TTestSigner();
  // False when gpg is not installed or the key could not be taken: the test is skipped then.
  bool Ready() const { return Imported; }
  // `text` clear-signed, or its detached signature (armoured, or the binary packets); signed at
  // `fakedTime` (gpg's --faked-system-time, "20200101T120000") when one is given. Empty when gpg
  // failed.
  QByteArray ClearSigned(const QByteArray& text, const QString& fakedTime = {}) const;
  QByteArray Detached(const QByteArray& text, const QString& fakedTime = {}, bool armoured = true) const;

 private:
  QByteArray Sign(const QString& how, const QByteArray& text, const QString& fakedTime, bool armoured) const;
  QTemporaryDir Home;
  bool Imported = false;
};

// The path of a key file kept with the tests ("good-secret.asc").
QString TestKey(const QString& name);

}  // namespace velk::test
