#pragma once
// The rows of a list whose signature is bad: none of them may pass for verified.

#include <QString>

#include "core/file_entry.h"

namespace velk {

// Every row whose expected digest came from the list (not pasted) becomes a row that could not
// be read, its digest cell `text` ("Not checked: the list's signature is bad"). Rows added from
// elsewhere and pasted digests are the user's own and stay as they are.
void MarkRowsNotChecked(TFileList& rows, const QString& text);

}  // namespace velk
