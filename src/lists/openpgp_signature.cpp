#include "lists/openpgp_signature.h"

#include <gpgme.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <future>
#include <mutex>
#include <system_error>

#include "lists/ed25519_keys.h"

namespace velk {
namespace {

// GPGME wants its version checked once before its first use in a process.
void StartGpgme() {
  static std::once_flag started;
  std::call_once(started, [] { gpgme_check_version(nullptr); });
}

struct TContext {
  gpgme_ctx_t Ctx = nullptr;
  ~TContext() {
    if (Ctx) gpgme_release(Ctx);
  }
};

struct TData {
  gpgme_data_t Data = nullptr;
  ~TData() {
    if (Data) gpgme_data_release(Data);
  }
};

// GPGME reads the bytes where they are: no copy of a long list.
bool DataOf(QByteArrayView bytes, TData& data) {
  return gpgme_data_new_from_mem(&data.Data, bytes.data(), size_t(bytes.size()), 0) == 0;
}

QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The check's home reads `keyrings` alone, and never reaches out: no key server, no agent (so no
// pinentry), and no trust database to ask, since the user names the signers to trust.
bool UseKeyrings(const QString& home, const QStringList& keyrings) {
  QFile conf(home + QStringLiteral("/gpg.conf"));
  if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray text = "no-default-keyring\ntrust-model always\nno-auto-key-retrieve\nno-autostart\n";
  for (const QString& keyring : keyrings) text += "keyring " + keyring.toUtf8() + '\n';
  return conf.write(text) == text.size();
}

// The `index`th keyring copied into the check's home, the copy's path: a binary one as it is, so
// that nothing a check does can change the original; an armoured one imported into a keyring of
// its own. Empty when it cannot be read.
QString CopiedKeyring(gpgme_ctx_t ctx, const QString& home, const QString& file, int index) {
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = source.readAll();
  const QString copy = home + QStringLiteral("/keys-%1").arg(index);
  if (!bytes.trimmed().startsWith("-----BEGIN PGP")) {
    QFile target(copy + QStringLiteral(".gpg"));
    const bool written = target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.flush();
    return written ? target.fileName() : QString();
  }
  TData keys;
  const bool imported = UseKeyrings(home, {copy + QStringLiteral(".kbx")}) && DataOf(bytes, keys) &&
                        gpgme_op_import(ctx, keys.Data) == 0;
  return imported ? copy + QStringLiteral(".kbx") : QString();
}

// Whether the keyrings the context reads hold the key `fingerprint`.
bool HoldsKey(gpgme_ctx_t ctx, const QString& fingerprint) {
  gpgme_key_t key = nullptr;
  const bool found = gpgme_get_key(ctx, fingerprint.toLatin1().constData(), &key, 0) == 0 && key;
  if (key) gpgme_key_unref(key);
  return found;
}

// What is wrong with a signature whose check did not succeed.
QString WhyBad(gpgme_error_t status) {
  switch (gpgme_err_code(status)) {
    case GPG_ERR_BAD_SIGNATURE: return QStringLiteral("it was changed after signing");
    case GPG_ERR_KEY_EXPIRED: return QStringLiteral("the key has expired");
    case GPG_ERR_SIG_EXPIRED: return QStringLiteral("the signature has expired");
    case GPG_ERR_CERT_REVOKED: return QStringLiteral("the key was revoked");
    case GPG_ERR_CANCELED: return QStringLiteral("its check took too long");
    default: return Text(gpgme_strerror(status));
  }
}

TSignatureState StateOf(gpgme_signature_t signature) {
  switch (gpgme_err_code(signature->status)) {
    case GPG_ERR_NO_ERROR:
      // Good, but from a key already revoked: GnuPG still calls a revoked key's signature valid.
      return signature->summary & GPGME_SIGSUM_KEY_REVOKED ? ssBad : ssGood;
    case GPG_ERR_NO_PUBKEY: return ssUnknownKey;
    default: return ssBad;
  }
}

// A bad signature tells the most, then a good one: one bad of several signatures is enough.
gpgme_signature_t ChosenSignature(gpgme_signature_t signatures) {
  gpgme_signature_t chosen = signatures;
  for (gpgme_signature_t s = signatures; s; s = s->next) {
    if (StateOf(s) == ssBad) return s;
    if (StateOf(s) == ssGood && StateOf(chosen) != ssGood) chosen = s;
  }
  return chosen;
}

// The verdict of the signatures with the keyring the context reads.
TSignatureVerdict Verify(gpgme_ctx_t ctx, QByteArrayView list, QByteArrayView signature) {
  TSignatureVerdict verdict;
  verdict.State = ssBad;
  TData signatureData, signedData, plain;
  const bool clearSigned = signature.isEmpty();
  if (!DataOf(clearSigned ? list : signature, signatureData) || (!clearSigned && !DataOf(list, signedData)) ||
      (clearSigned && gpgme_data_new(&plain.Data) != 0)) {
    verdict.Why = QStringLiteral("out of memory");
    return verdict;
  }
  const gpgme_error_t error = gpgme_op_verify(ctx, signatureData.Data, signedData.Data, plain.Data);
  const gpgme_verify_result_t result = gpgme_op_verify_result(ctx);
  if (error != 0 || !result || !result->signatures) {
    verdict.Why = error != 0 ? WhyBad(error) : QStringLiteral("it holds no signature");
    return verdict;
  }
  const gpgme_signature_t chosen = ChosenSignature(result->signatures);
  verdict.State = StateOf(chosen);
  verdict.Fingerprint = Text(chosen->fpr).toUpper();
  verdict.Signed = QDateTime::fromSecsSinceEpoch(qint64(chosen->timestamp), Qt::UTC);
  verdict.Algorithm = Text(gpgme_pubkey_algo_name(chosen->pubkey_algo)) + QStringLiteral(", ") +
                      Text(gpgme_hash_algo_name(chosen->hash_algo));
  if (verdict.State == ssBad)
    verdict.Why = chosen->summary & GPGME_SIGSUM_KEY_REVOKED && gpgme_err_code(chosen->status) == GPG_ERR_NO_ERROR
                      ? WhyBad(gpg_error(GPG_ERR_CERT_REVOKED))
                      : WhyBad(chosen->status);
  // The signature may name a subkey: the key's own fingerprint and user id are the ones to show.
  gpgme_key_t key = nullptr;
  if (verdict.State != ssUnknownKey && chosen->fpr && gpgme_get_key(ctx, chosen->fpr, &key, 0) == 0 && key) {
    if (key->subkeys && key->subkeys->fpr) verdict.Fingerprint = Text(key->subkeys->fpr).toUpper();
    if (key->uids) verdict.Signer = Text(key->uids->uid);
    gpgme_key_unref(key);
  }
  return verdict;
}

// The signature checked against every keyring at once, so an unknown key costs one run of gpg;
// then, for a key found, the first keyring that holds it.
TSignatureVerdict CheckWith(gpgme_ctx_t ctx, const QString& home, QByteArrayView list, QByteArrayView signature,
                            const TKeyrings& keyrings, const std::atomic<bool>& stop) {
  TSignatureVerdict verdict;
  verdict.State = ssBad;
  verdict.Why = WhyBad(gpg_error(GPG_ERR_CANCELED));
  QStringList originals, copies;
  for (int i = 0; i < keyrings.Files.size() && !stop; ++i) {
    const QString copy = CopiedKeyring(ctx, home, keyrings.Files[i], i);
    if (copy.isEmpty()) continue;
    originals.append(keyrings.Files[i]);
    copies.append(copy);
  }
  // Without any keyring the signature is still read, for the key it names.
  if (stop || !UseKeyrings(home, copies.isEmpty() ? QStringList{home + QStringLiteral("/none.kbx")} : copies))
    return verdict;
  verdict = Verify(ctx, list, signature);
  if (verdict.Signer.isEmpty()) return verdict;
  for (qsizetype i = 0; i < copies.size() && !stop; ++i) {
    if (UseKeyrings(home, {copies[i]}) && HoldsKey(ctx, verdict.Fingerprint)) {
      verdict.Keyring = originals[i];
      break;
    }
  }
  return verdict;
}

}  // namespace

TKeyrings DefaultKeyrings() {
  TKeyrings keyrings;
  QString home = qEnvironmentVariable("GNUPGHOME");
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.gnupg");
  for (const QString& name : {QStringLiteral("pubring.kbx"), QStringLiteral("pubring.gpg")}) {
    if (QFile::exists(home + u'/' + name)) {
      keyrings.Files.append(home + u'/' + name);
      break;
    }
  }
  const QDir system(QStringLiteral("/usr/share/keyrings"));
  for (const QString& name :
       system.entryList({QStringLiteral("*.gpg"), QStringLiteral("*.pgp"), QStringLiteral("*.asc")},
                        QDir::Files | QDir::Readable, QDir::Name))
    keyrings.Files.append(system.filePath(name));
  keyrings.KeyFolders = DefaultEd25519KeyFolders();
  return keyrings;
}

TSignatureVerdict CheckOpenPgpSignature(QByteArrayView list, QByteArrayView signature, const TKeyrings& keyrings,
                                        std::chrono::milliseconds timeLimit) {
  TSignatureVerdict failed;
  failed.State = ssBad;
  StartGpgme();
  const QTemporaryDir home;  // removed with everything gpg put there, whatever happens
  TContext context;
  if (!home.isValid() || gpgme_new(&context.Ctx) != 0 ||
      gpgme_ctx_set_engine_info(context.Ctx, GPGME_PROTOCOL_OpenPGP, nullptr, QFile::encodeName(home.path())) != 0) {
    failed.Why = QStringLiteral("GnuPG could not be started");
    return failed;
  }
  gpgme_set_offline(context.Ctx, 1);
  gpgme_set_pinentry_mode(context.Ctx, GPGME_PINENTRY_MODE_ERROR);
  std::atomic<bool> stop{false};
  const auto run = [&] { return CheckWith(context.Ctx, home.path(), list, signature, keyrings, stop); };
  std::future<TSignatureVerdict> check;
  try {
    check = std::async(std::launch::async, run);
  } catch (const std::system_error&) {
    // No thread to wait on: the check runs here, where only gpg's own care bounds it.
    return run();
  }
  if (check.wait_for(timeLimit) != std::future_status::ready) {
    // gpg is ended; the keyring being copied, if any, is the last.
    stop = true;
    do gpgme_cancel_async(context.Ctx);
    while (check.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
  }
  return check.get();
}

}  // namespace velk
