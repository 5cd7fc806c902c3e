#pragma once
// The signature of a list already read, checked over the very bytes its rows came from.

#include <QString>

#include "lists/list_parts.h"
#include "lists/openpgp_signature.h"

namespace velk {

// The verdict of the signature of the list at `path`, whose first reading found it carrying its
// own signature (`ownSignature`) or not, read again only when it has one: bad when it cannot be
// read or its bytes are no longer those of `digest` (ListDigestOf the bytes the rows came from),
// since a good signature of other bytes would vouch for rows it never covered.
TSignatureVerdict CheckLoadedListSignature(const QString& path, bool ownSignature, const TListDigest& digest,
                                           const TKeyrings& keyrings);

}  // namespace velk
