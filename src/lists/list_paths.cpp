#include "lists/list_paths.h"

#include <QStringList>

#include "platform/current_folder.h"
#include "platform/path_join.h"

namespace velk {
namespace {

bool IsClean(const QString& path) {
  return !path.contains(u"//") && !path.contains(u"/./") && !path.endsWith(u"/.") && !path.startsWith(u"./") &&
         path != u".";
}

}  // namespace

QString CleanPath(const QString& path) {
  if (IsClean(path)) return path;  // nearly every path: no copy
  QStringList kept;
  for (const QString& step : path.split(u'/', Qt::SkipEmptyParts))
    if (step != u".") kept.append(step);
  QString cleaned = kept.join(u'/');
  if (path.startsWith(u'/')) cleaned.prepend(u'/');
  const bool folder = path.endsWith(u'/') || path.endsWith(u"/.") || path == u".";
  if (folder && !kept.isEmpty()) cleaned += u'/';
  return cleaned;
}

namespace {

QString WithTrailingSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// A relative form with a ".." step would climb out of the folder. Even a file called "..x"
// keeps its full path: the simple test errs on the safe side.
bool ClimbsOut(const QString& relative) {
  return relative.startsWith(QStringLiteral("..")) || relative.contains(QStringLiteral("/../")) ||
         relative.endsWith(QStringLiteral("/.."));
}

}  // namespace

QString ListFolderOf(const QString& listPath) {
  const QString folder = listPath.left(listPath.lastIndexOf(u'/') + 1);
  if (folder.startsWith(u'/')) return CleanPath(folder);
  return CleanPath(JoinPath(CurrentFolder(), folder));
}

QString WrittenPath(const QString& path, const QString& listFolder) {
  if (!path.startsWith(u'/') || listFolder.isEmpty()) return path;
  // Compared as cleaned text, so "F//name" is inside F and written "name", never "/name".
  const QString folder = WithTrailingSlash(CleanPath(listFolder));
  const QString cleaned = CleanPath(path);
  if (!cleaned.startsWith(folder)) return path;
  const QString relative = cleaned.mid(folder.size());
  return (relative.isEmpty() || ClimbsOut(relative)) ? path : relative;
}

QString ListedPath(const QString& path, const QString& listFolder, const QString& relativeBase) {
  if (path.startsWith(u'/') || relativeBase.isEmpty()) return WrittenPath(path, listFolder);
  if (WithTrailingSlash(CleanPath(relativeBase)) == WithTrailingSlash(CleanPath(listFolder))) return path;
  return WrittenPath(CleanPath(AbsolutePath(path, relativeBase)), listFolder);
}

}  // namespace velk
