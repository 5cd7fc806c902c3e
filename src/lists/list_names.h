#pragma once
// Which files of a list's folder the list names: velk-cli's audit and the window's Find New
// Files tell a new file from a named one by the same rule. A name and a walked path are both
// made a key, relative to the list's folder where the file lies in it, else full, and tidied as
// CleanPath tidies; equal keys are one file.

#include <QString>
#include <vector>

#include "platform/file_identity.h"

namespace velk {

// The files never new: the list, every file beside it under a name a signature of it has (also
// when it holds no signature: it is the list's), and the window's settings.
std::vector<TFileId> ListCompanions(const QString& listPath);

// The key of a name a list gives, read from `listFolder` (resolved, with its trailing "/").
QString ListNameKey(const QString& name, const QString& listFolder);

// The key of a full path a walk met.
QString WalkedPathKey(const QString& path, const QString& listFolder);

}  // namespace velk
