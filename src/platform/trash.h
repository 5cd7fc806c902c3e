#pragma once
// Moving a file to the desktop's trash (the freedesktop.org trash in the user's data folder).

#include <QString>

namespace velk {

// Moves the file at `path` to the trash. Empty on success, else the reason it stayed.
QString MoveFileToTrash(const QString& path);

}  // namespace velk
