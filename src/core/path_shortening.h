#pragma once
// A path shortened to fit a width: leading folders give way to "..." one at a time, then the
// root, so "/home/u/a/b/file" becomes "/.../a/b/file", "/.../b/file", "/.../file",
// ".../file" and "file". The file name itself is never cut.

#include <QString>
#include <functional>

namespace velk {

QString ShortenPath(const QString& path, const std::function<bool(const QString&)>& fits);

}  // namespace velk
