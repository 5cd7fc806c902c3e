#pragma once
// GPGME's contexts and data objects, released with their owners, for the units that check and
// make OpenPGP signatures.

#include <gpgme.h>

#include <QByteArrayView>
#include <QString>

#include "lists/openpgp_signature.h"

namespace velk {

// GPGME wants its version checked once before its first use in a process.
void StartGpgme();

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
bool DataOf(QByteArrayView bytes, TData& data);

// GPGME reads the bytes from `source` as gpg asks for them; `source` must outlive `data`.
bool DataOf(const TBytesSource& source, TData& data);

// GPGME's text, UTF-8; empty for none.
QString GpgmeText(const char* text);

}  // namespace velk
