#pragma once
// The one dispatch on the algorithm index: each family initialises its context, runs its own
// read loop over the open file and finishes into the row's text.

#include <QChar>
#include <QString>
#include <atomic>
#include <cstdint>

#include "core/digest_cell.h"
#include "core/digest_choice.h"
#include "core/foreign_target.h"
#include "engine/work_area.h"
#include "platform/readable_file.h"

namespace velk {

struct THashOutcome {
  bool Valid = true;       // false for an index outside the catalogue
  bool Abandoned = false;  // the stop flag was raised between two blocks
  int64_t ReadStatus = 0;  // 0 at the end of the file, or minus the error code
  int64_t Position = 0;    // the end position (the size), or minus the error code
  TDigestCell Result;      // the digest's bytes or the measure text
};

// The texts the content measures show in the digest column. The decimal separator is the user's,
// read once on the main thread and handed to the workers; there is never a thousands separator.
// Bits per byte with exactly sixteen decimals: "7.9999871203410000".
QString EntropyText(double bits, QChar decimalSeparator);
// A percentage with two decimals and the sign: "100.04%".
QString PercentText(double percent, QChar decimalSeparator);

// Reads `file` to its end through the choice's algorithm and keeps the result to be written in
// its encoding, upper case (the content measures write their numbers with `decimalSeparator`).
// `stop` is read between blocks so a closing window is not held up by a large file.
THashOutcome HashOpenFile(const TDigestChoice& choice, QChar decimalSeparator, TReadableFile& file, TWorkArea& area,
                          const std::atomic<bool>* stop);

// The same for a row of another algorithm than its list's: its own output length, byte order
// and encoding, through the same kernels (a large BLAKE3 or BLAKE2 tree file is shared alike).
THashOutcome HashOpenFile(const TRowDigest& digest, TReadableFile& file, TWorkArea& area,
                          const std::atomic<bool>* stop);

}  // namespace velk
