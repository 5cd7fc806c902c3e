#include "lists/openpgp_signature.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <future>
#include <system_error>

#include "lists/ed25519_keys.h"
#include "lists/gpgme_handles.h"

namespace velk {
namespace {

// The list's bytes for a check: held whole, or read from a source as gpg takes them.
struct TListInput {
  QByteArrayView Bytes;
  const TBytesSource* Source = nullptr;
};

bool DataOf(const TListInput& list, TData& data) {
  return list.Source ? DataOf(*list.Source, data) : DataOf(list.Bytes, data);
}

// The check's home reads `keyrings` alone, and never reaches out: no key server, no agent (so no
// pinentry), and no trust database to ask, since the user names the signers to trust. No lock
// files either: one gpg at a time uses the home, and a lock file gpg removes as it exits, after
// GPGME has given the verdict, raced the home's removal and left the folder behind.
bool UseKeyrings(const QString& home, const QStringList& keyrings) {
  QFile conf(home + QStringLiteral("/gpg.conf"));
  if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray text = "no-default-keyring\ntrust-model always\nno-auto-key-retrieve\nno-autostart\nlock-never\n";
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

struct TKeyHandle {
  gpgme_key_t Key = nullptr;
  ~TKeyHandle() {
    if (Key) gpgme_key_unref(Key);
  }
};

// The key `fingerprint` names (its own or a subkey's) in the keyrings the context reads. Listed
// on the context itself: gpgme_get_key makes a context of its own, which runs gpg once more
// only to ask its version.
bool FindKey(gpgme_ctx_t ctx, const QString& fingerprint, TKeyHandle& found) {
  if (gpgme_op_keylist_start(ctx, fingerprint.toLatin1().constData(), 0) != 0) return false;
  gpgme_key_t key = nullptr;
  if (gpgme_op_keylist_next(ctx, &key) == 0) found.Key = key;
  gpgme_op_keylist_end(ctx);
  return found.Key != nullptr;
}

// The signature may name a subkey: the key's own fingerprint and user id are the ones to show.
void TakeSigner(gpgme_key_t key, TSignatureVerdict& verdict) {
  if (key->subkeys && key->subkeys->fpr) verdict.Fingerprint = GpgmeText(key->subkeys->fpr).toUpper();
  if (key->uids) verdict.Signer = GpgmeText(key->uids->uid);
}

// The known fault of a signature whose check did not succeed; other errors are told in GnuPG's
// words.
void SetBad(TSignatureVerdict& verdict, gpgme_error_t status) {
  switch (gpgme_err_code(status)) {
    case GPG_ERR_BAD_SIGNATURE: return SetFault(verdict, sfChanged);
    case GPG_ERR_KEY_EXPIRED: return SetFault(verdict, sfKeyExpired);
    case GPG_ERR_SIG_EXPIRED: return SetFault(verdict, sfSignatureExpired);
    case GPG_ERR_CERT_REVOKED: return SetFault(verdict, sfKeyRevoked);
    case GPG_ERR_CANCELED: return SetFault(verdict, sfTookTooLong);
    default:
      verdict.State = ssBad;
      verdict.Why = GpgmeText(gpgme_strerror(status));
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
TSignatureVerdict Verify(gpgme_ctx_t ctx, const TListInput& list, QByteArrayView signature) {
  TSignatureVerdict verdict;
  verdict.State = ssBad;
  TData signatureData, signedData;
  const bool clearSigned = signature.isEmpty();
  const bool made = clearSigned ? DataOf(list, signatureData)
                                : DataOf(signature, signatureData) && DataOf(list, signedData);
  if (!made) {
    verdict.Why = QStringLiteral("out of memory");
    return verdict;
  }
  // No data for a clear-signed list's text: gpg then only checks it, rather than write the whole
  // list back through a pipe for no one to read.
  const gpgme_error_t error = gpgme_op_verify(ctx, signatureData.Data, signedData.Data, nullptr);
  const gpgme_verify_result_t result = gpgme_op_verify_result(ctx);
  if (error != 0 || !result || !result->signatures) {
    if (error != 0) SetBad(verdict, error);
    else verdict.Why = QStringLiteral("it holds no signature");
    return verdict;
  }
  const gpgme_signature_t chosen = ChosenSignature(result->signatures);
  verdict.State = StateOf(chosen);
  verdict.Fingerprint = GpgmeText(chosen->fpr).toUpper();
  verdict.Signed = QDateTime::fromSecsSinceEpoch(qint64(chosen->timestamp), Qt::UTC);
  verdict.Algorithm = GpgmeText(gpgme_pubkey_algo_name(chosen->pubkey_algo)) + QStringLiteral(", ") +
                      GpgmeText(gpgme_hash_algo_name(chosen->hash_algo));
  if (verdict.State == ssBad)
    SetBad(verdict, chosen->summary & GPGME_SIGSUM_KEY_REVOKED && gpgme_err_code(chosen->status) == GPG_ERR_NO_ERROR
                        ? gpg_error(GPG_ERR_CERT_REVOKED)
                        : chosen->status);
  return verdict;
}

// The signature checked against every keyring at once, so an unknown key costs one run of gpg;
// then, for a key found, the first keyring that holds it says who signed: one run more where
// that is the user's.
TSignatureVerdict CheckWith(gpgme_ctx_t ctx, const QString& home, const TListInput& list, QByteArrayView signature,
                            const TKeyrings& keyrings, const std::atomic<bool>& stop) {
  TSignatureVerdict verdict;
  SetFault(verdict, sfTookTooLong);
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
  if (verdict.State == ssUnknownKey || verdict.Fingerprint.isEmpty()) return verdict;
  for (qsizetype i = 0; i < copies.size() && !stop; ++i) {
    TKeyHandle key;
    if (UseKeyrings(home, {copies[i]}) && FindKey(ctx, verdict.Fingerprint, key)) {
      TakeSigner(key.Key, verdict);
      verdict.Keyring = originals[i];
      return verdict;
    }
  }
  // Found by gpg in none alone (a keyring read with the others only): still, who signed.
  TKeyHandle key;
  if (!stop && UseKeyrings(home, copies) && FindKey(ctx, verdict.Fingerprint, key)) TakeSigner(key.Key, verdict);
  return verdict;
}

}  // namespace

void SetFault(TSignatureVerdict& verdict, TSignatureFault fault) {
  verdict.State = ssBad;
  verdict.Fault = fault;
  verdict.Why = FaultText(fault);
}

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

namespace {

TSignatureVerdict CheckList(const TListInput& list, QByteArrayView signature, const TKeyrings& keyrings,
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

}  // namespace

TSignatureVerdict CheckOpenPgpSignature(QByteArrayView list, QByteArrayView signature, const TKeyrings& keyrings,
                                        std::chrono::milliseconds timeLimit) {
  return CheckList({list, nullptr}, signature, keyrings, timeLimit);
}

TSignatureVerdict CheckOpenPgpSignature(const TBytesSource& list, QByteArrayView signature, const TKeyrings& keyrings,
                                        std::chrono::milliseconds timeLimit) {
  return CheckList({{}, &list}, signature, keyrings, timeLimit);
}

}  // namespace velk
