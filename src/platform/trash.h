#pragma once
// Moving a file to the desktop's trash (the freedesktop.org trash in the user's data folder).

#include <QString>

namespace velk {

// Moves the file at `path` to the trash. Empty on success, else the reason it stayed.
QString MoveFileToTrash(const QString& path);

// What the user reads for a move to the trash that failed with the system's `message`.
QString TrashFailureText(const QString& message);

// VELK's own reasons, where the system's words say nothing a user can act on: a disk without a
// trash folder that cannot get one, and a trash folder that cannot be found.
QString NoTrashFolderText();
QString TrashNotFoundText();

}  // namespace velk
