#pragma once
// A list of a million rows as a checksum list and as the rows a finished run leaves.

#include <QByteArray>

#include "core/file_entry.h"

namespace velk::bench {

constexpr int kRows = 1000000;

// "; SHA-256 ..." header and a million lines of 64 hex digits and a path.
QByteArray MillionLineList();

// The list read and every row finished: name, upper-case digest, type, a size, verified.
TFileList FinishedRows();

}  // namespace velk::bench
