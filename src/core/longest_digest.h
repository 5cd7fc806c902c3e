#pragma once
// Which row a digest column is measured on when it is sized to show whole digests. The list's
// font is fixed-pitch, so the longest text is the widest.

#include <QtGlobal>

#include "core/file_columns.h"
#include "core/file_entry.h"

namespace velk {

// The row among the first `limit` of `rows` whose digest in `column` (lcDigest or lcTarget) is
// longest; -1 when none of them holds a digest there. An error message, a measure and a target
// read as text are no digests: a column is never widened for them.
qsizetype LongestDigestRow(const TFileList& rows, TColumnId column, qsizetype limit);

}  // namespace velk
