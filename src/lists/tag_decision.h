#pragma once
// Lists whose lines name their algorithm: tagged lines "SHA256 (name) = digest", often in a
// clear-signed file.

#include <QByteArrayView>

#include "core/file_entry.h"
#include "lists/list_decision.h"

namespace velk {

// True when the first bytes of a file read as a tagged line with a known tag or as the start
// of a clear-signed text: such a file is a list even when its name says nothing.
bool HeadShowsTaggedList(QByteArrayView head);

// The decision once the rows are read. Read with the selection in force (or taken for its
// tagged look), a list with tagged rows is read with the algorithm most of them name (the
// earliest on a tie), in Hex; without any it is read with the selection in force. The rows
// whose tag names the algorithm read with lose their tag; the others keep it and end as
// errors ("Another algorithm: SHA512").
TListDecision DecidedByTags(const TListDecision& decision, TFileList& rows);

}  // namespace velk
