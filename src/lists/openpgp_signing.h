#pragma once
// Signs what VELK writes with the user's own OpenPGP key through GPGME: the user's GnuPG home
// and agent are used, as signing needs the secret key (a check, by contrast, never touches them).

#include <QByteArrayView>
#include <QString>
#include <functional>

#include "lists/openpgp_signature.h"

namespace velk {

enum TSigningForm : int {
  sfDetached,  // an armoured signature of its own (LIST.asc)
  sfClear,     // the text itself, clear-signed
};

// Takes the signature or the clear-signed text as gpg gives it: false after a failure to write.
using TSignedSink = std::function<bool(QByteArrayView bytes)>;

// Signs the bytes `input` gives with the secret key `keyId` names (a fingerprint, or what gpg
// takes as a user id: a name, "<mail>", a key id), and hands the result to `output`, armoured.
// A `keyId` that names no secret key, or more than one, signs nothing. Empty when signed, else
// why not.
QString SignWithOpenPgp(const QString& keyId, TSigningForm form, const TBytesSource& input, const TSignedSink& output);

}  // namespace velk
