#pragma once
// Replacing a file without risk to its old contents.

#include <QByteArray>
#include <QString>

namespace velk {

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a failed
// save leaves an existing file as it was; a device or a pipe is written into, never replaced.
// Empty on success, else the system's message.
QString SaveFileReplacing(const QString& path, const QByteArray& bytes);

}  // namespace velk
