#pragma once
// The rows a stopped run did not finish become error rows, so a saved list shows them as not
// computed and Refresh All computes them.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "core/file_entry.h"
#include "platform/file_type_name.h"

namespace velk {

// Marks the rows `abandoned` (claimed and left half read) and every row from `firstUnclaimed`
// on (never claimed) as not computed, each with its name and type name as a worker gives them,
// and `reason` (a text of core/verdict_counts.h) as its Digest.
void MarkNotComputed(TFileList& rows, const std::vector<int32_t>& abandoned, int32_t firstUnclaimed,
                     TFileTypeNames& typeNames, QStringView reason);

}  // namespace velk
