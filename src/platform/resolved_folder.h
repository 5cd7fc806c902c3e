#pragma once
// Folders as the file system resolves them: two paths that differ as text ("top/sub/.." and
// "top", or a link to a folder and the folder) may name one folder, and only the system can
// say so.

#include <QString>

namespace velk {

// The absolute path of the folder `folder` names, with its trailing "/": links followed and
// each ".." taken from the folder it stands in, as the system opens it. A relative `folder`
// lies in the current folder. Empty when it cannot be resolved (it does not exist, is no
// folder, or a step on the way may not be searched).
QString ResolvedFolder(const QString& folder);

// The absolute path of whatever `path` names, every link followed and each ".." taken as the
// system opens it: 0, or the system's error code when it cannot be resolved.
int ResolvedPath(const QString& path, QString& resolved);

// True when `path`, or a link it names, reaches its file through an open file descriptor of
// the process (/dev/stdin, /dev/fd/3, /proc/self/fd/0): the folder of such a path holds none
// of the files next to the file it opens.
bool IsDescriptorPath(const QString& path);

}  // namespace velk
