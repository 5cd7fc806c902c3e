#include "lists/openpgp_signing.h"

#include <errno.h>

#include <QStringList>
#include <utility>
#include <vector>

#include "lists/gpgme_handles.h"
#include "lists/list_signature.h"

namespace velk {
namespace {

struct TKeys {
  std::vector<gpgme_key_t> Keys;
  ~TKeys() {
    for (gpgme_key_t key : Keys) gpgme_key_unref(key);
  }
};

// The keys of the user's keyring that `pattern` names, as gpg matches a user id: secret ones
// with `secret`. False when the keyring could not be listed.
bool ListKeys(gpgme_ctx_t ctx, const QByteArray& pattern, bool secret, TKeys& keys) {
  if (gpgme_op_keylist_start(ctx, pattern.constData(), secret ? 1 : 0) != 0) return false;
  gpgme_key_t key = nullptr;
  while (gpgme_op_keylist_next(ctx, &key) == 0) keys.Keys.push_back(key);
  return gpgme_op_keylist_end(ctx) == 0;
}

// The one secret key `keyId` names, added as the signer; else why there is none to sign with.
QString ChooseSigner(gpgme_ctx_t ctx, const QString& keyId) {
  // A whole fingerprint is matched as gpg writes it; anything else as the user wrote it.
  const QByteArray pattern = NormalFingerprint(keyId).value_or(keyId).toUtf8();
  TKeys secret;
  if (!ListKeys(ctx, pattern, true, secret))
    return QStringLiteral("your GnuPG keyring could not be read for the key '%1'").arg(keyId);
  if (secret.Keys.empty()) {
    TKeys known;
    return ListKeys(ctx, pattern, false, known) && !known.Keys.empty()
               ? QStringLiteral("no secret key for '%1': your keyring holds only its public key").arg(keyId)
               : QStringLiteral("no key in your GnuPG keyring matches '%1'").arg(keyId);
  }
  if (secret.Keys.size() > 1) {
    QStringList fingerprints;
    for (gpgme_key_t key : secret.Keys)
      if (key->subkeys && key->subkeys->fpr) fingerprints.append(GpgmeText(key->subkeys->fpr));
    return QStringLiteral("'%1' names %2 secret keys (%3): give the fingerprint of the one to sign with")
        .arg(keyId)
        .arg(secret.Keys.size())
        .arg(fingerprints.join(QStringLiteral(", ")));
  }
  const gpgme_key_t key = secret.Keys.front();
  if (key->revoked || key->expired || key->disabled || key->invalid || !key->can_sign)
    return QStringLiteral("the key '%1' cannot sign: it is revoked, expired, disabled or not a signing key")
        .arg(keyId);
  return gpgme_signers_add(ctx, key) == 0 ? QString() : QStringLiteral("the key '%1' could not be used").arg(keyId);
}

// Why gpg did not sign, in the user's terms.
QString WhyNotSigned(gpgme_error_t error) {
  switch (gpgme_err_code(error)) {
    case GPG_ERR_NO_PIN_ENTRY:
    case GPG_ERR_PIN_ENTRY:
    case GPG_ERR_NO_PASSPHRASE:
    case GPG_ERR_ENOTTY:
      return QStringLiteral("the key's passphrase could not be asked for (%1): run velk-cli where gpg-agent can "
                            "show its pinentry, or unlock the key first")
          .arg(GpgmeText(gpgme_strerror(error)));
    case GPG_ERR_CANCELED: return QStringLiteral("the passphrase was not given");
    case GPG_ERR_BAD_PASSPHRASE: return QStringLiteral("the passphrase was wrong");
    default: return QStringLiteral("gpg could not sign: %1").arg(GpgmeText(gpgme_strerror(error)));
  }
}

}  // namespace

QString SignWithOpenPgp(const QString& keyId, TSigningForm form, const TBytesSource& input, const TSignedSink& output) {
  StartGpgme();
  TContext context;
  // The user's own home and agent: only they hold the secret key, and the agent its passphrase.
  if (gpgme_new(&context.Ctx) != 0 || gpgme_set_protocol(context.Ctx, GPGME_PROTOCOL_OpenPGP) != 0)
    return QStringLiteral("GnuPG could not be started");
  gpgme_set_armor(context.Ctx, 1);
  // Signed as bytes: no line ending is made another before the signature covers it.
  gpgme_set_textmode(context.Ctx, 0);
  if (const QString why = ChooseSigner(context.Ctx, keyId); !why.isEmpty()) return why;
  TData plain, signedData;
  bool written = true;
  static gpgme_data_cbs sinkCallbacks = {
      nullptr,
      [](void* handle, const void* buffer, size_t size) -> ssize_t {
        const auto* sink = static_cast<std::pair<const TSignedSink*, bool*>*>(handle);
        if (*sink->second && (*sink->first)(QByteArrayView(static_cast<const char*>(buffer), qsizetype(size))))
          return ssize_t(size);
        *sink->second = false;
        errno = EIO;
        return -1;
      },
      nullptr, nullptr};
  std::pair<const TSignedSink*, bool*> sink{&output, &written};
  if (!DataOf(input, plain) || gpgme_data_new_from_cbs(&signedData.Data, &sinkCallbacks, &sink) != 0)
    return QStringLiteral("out of memory");
  const gpgme_error_t error = gpgme_op_sign(context.Ctx, plain.Data, signedData.Data,
                                            form == sfClear ? GPGME_SIG_MODE_CLEAR : GPGME_SIG_MODE_DETACH);
  if (!written) return QStringLiteral("the signature could not be written");
  if (error != 0) return WhyNotSigned(error);
  const gpgme_sign_result_t result = gpgme_op_sign_result(context.Ctx);
  if (!result || !result->signatures || result->invalid_signers)
    return QStringLiteral("gpg made no signature with the key '%1'").arg(keyId);
  return {};
}

}  // namespace velk
