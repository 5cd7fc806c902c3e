#pragma once
// Uppercase Hashes: the letter case of every digest in the list, rewritten in place.

#include "core/file_entry.h"

namespace velk {

// Rewrites the ASCII letters of every row's Digest to upper or lower case; rows in error (whose
// Digest is a message) and every Target stay as they are, and no State changes.
void SetDigestLetterCase(TFileList& rows, bool upper);

}  // namespace velk
