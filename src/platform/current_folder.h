#pragma once
// The process's current folder, which relative names in a loaded checksum list are opened
// from. Names are converted as file names are, so a folder whose name is no valid UTF-8
// still works.

#include <QString>

namespace velk {

// The current folder; empty when it cannot be found out.
QString CurrentFolder();

// Makes `folder` the current folder. Empty on success, else the system's message.
QString EnterFolder(const QString& folder);

}  // namespace velk
