#pragma once
// The signed text of a PGP clear-signed list: what its lines say without the armour.

#include <QList>
#include <QStringView>

namespace velk {

// `lines` with each clear-signed block reduced to its signed text: the "-----BEGIN PGP SIGNED
// MESSAGE-----" line, the armour headers ("Hash: SHA256") and the blank line after them, and
// the whole signature block up to "-----END PGP SIGNATURE-----" become empty lines (so every
// line keeps its number), and the "- " a signer puts before a line that starts with "-" is
// taken off. The signature is not checked. Lines outside a block are kept as they are; a text
// without a block is returned unchanged.
QList<QStringView> SignedTextLines(const QList<QStringView>& lines);

}  // namespace velk
