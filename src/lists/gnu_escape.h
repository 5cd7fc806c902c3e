#pragma once
// File names in list lines as GNU's checksum tools write them: a name holding a line break
// cannot stand on one line, so the line starts with "\" and, in the name, "\" is written
// "\\", LF "\n" and CR "\r". Every other name is written as it is.

#include <QString>
#include <QStringView>
#include <optional>

namespace velk {

// True when `name` cannot be written on one line as it is.
bool NeedsGnuEscape(QStringView name);

// What becomes of a CR in a name: sha256sum and its siblings escape it, b3sum writes it as it
// is and refuses "\r" (a list reader takes a lone CR in a "digest  name" line as part of the
// name).
enum class TCarriageReturns { Escaped, AsIs };

// `name` with "\", LF and, unless kept as they are, CR escaped.
QString GnuEscaped(QStringView name, TCarriageReturns returns = TCarriageReturns::Escaped);

// The name an escaped one stands for; none when it holds "\" followed by anything but "\",
// "n" or "r", or a "\" at its end.
std::optional<QString> GnuUnescaped(QStringView escaped);

}  // namespace velk
