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

// The folder a checksum list sits in, absolute, with its trailing "/": the folder relative
// names in it are read from and saved against.
QString ListFolderOf(const QString& listPath);

}  // namespace velk
