#pragma once
// Readable failure messages: GoogleTest prints Qt's texts as text, not as arrays of units.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
