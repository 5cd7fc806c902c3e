#pragma once
// A BagIt bag loaded as the window loads a checksum list: one row per file its strongest payload
// manifest names, with that manifest's digests. The window's rows hold one digest each, of one
// algorithm; velk-cli -c checks every manifest and gives the bag's verdict.

#include <QString>

#include "lists/list_load.h"

namespace velk {

// The rows of the bag at `bagFolder` (as BagFolderOf gives it), read from its folder: the lines
// of the manifest of the longest digests (sha512 before sha384, sha256, sha224, sha1, md5). A
// line whose path leaves the bag, or whose file a link takes outside it, is no row. Path is the
// manifest's, so Save As proposes its folder; a bag without a payload manifest has no checksum
// lines.
TLoadedList LoadBag(const QString& bagFolder);

}  // namespace velk
