#pragma once
// The folder a checksum list sits in: relative names in it are read from and saved against it.

#include <QString>

namespace velk {

// The list's folder, absolute, with its trailing "/".
QString ListFolderOf(const QString& listPath);

}  // namespace velk
