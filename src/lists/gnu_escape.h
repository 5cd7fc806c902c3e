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

// `name` with "\", LF and CR escaped.
QString GnuEscaped(QStringView name);

// The name an escaped one stands for; none when it holds "\" followed by anything but "\",
// "n" or "r", or a "\" at its end.
std::optional<QString> GnuUnescaped(QStringView escaped);

}  // namespace velk
