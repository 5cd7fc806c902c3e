#include "lists/list_paths.h"

#include <QStringList>

#include "platform/current_folder.h"
#include "platform/resolved_folder.h"

namespace velk {
namespace {

bool IsClean(const QString& path) {
  return !path.contains(u"//") && !path.contains(u"/./") && !path.endsWith(u"/.") && !path.startsWith(u"./") &&
         path != u".";
}

QString WithTrailingSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// A relative form with a ".." step would climb out of the folder. Even a file called "..x"
// fails the test as text: it errs on the safe side.
bool ClimbsOut(const QString& relative) {
  return relative.startsWith(QStringLiteral("..")) || relative.contains(QStringLiteral("/../")) ||
         relative.endsWith(QStringLiteral("/.."));
}

// `folder` resolved, else tidied as text.
QString ResolvedOrClean(const QString& folder) {
  const QString resolved = ResolvedFolder(folder);
  return resolved.isEmpty() ? WithTrailingSlash(CleanPath(folder)) : resolved;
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

QString FolderOf(const QString& path) {
  const QString folder = path.left(path.lastIndexOf(u'/') + 1);
  return ResolvedOrClean(folder.startsWith(u'/') ? folder : JoinPath(CurrentFolder(), folder));
}

QString ListFolderOf(const QString& listPath) {
  return IsDescriptorPath(listPath) ? ResolvedOrClean(CurrentFolder()) : FolderOf(listPath);
}

QString ListPathOf(const QString& listPath) {
  return JoinPath(FolderOf(listPath), listPath.mid(listPath.lastIndexOf(u'/') + 1));
}

TListedPaths::TListedPaths(const QString& listFolder, const QString& relativeBase)
    : Base(relativeBase) {
  if (listFolder.isEmpty()) return;
  Folder = WithTrailingSlash(CleanPath(listFolder));
  ResolvedList = ResolvedFolder(listFolder);
  if (Base.isEmpty()) return;
  const QString base = WithTrailingSlash(CleanPath(Base));
  KeepsRelative = base == Folder || (!ResolvedList.isEmpty() && ResolvedFolder(Base) == ResolvedList);
}

QString TListedPaths::Of(const QString& path) {
  if (path.startsWith(u'/') || Base.isEmpty()) return Full(path);
  if (KeepsRelative) return path;
  return Full(CleanPath(AbsolutePath(path, Base)));
}

QString TListedPaths::Full(const QString& path) {
  if (!path.startsWith(u'/') || Folder.isEmpty()) return path;
  // As text first: a path that names the list's folder as the list's folder does lies in it,
  // with no question to the system ("F//name" is inside F and written "name", never "/name").
  const QString cleaned = CleanPath(path);
  if (cleaned.startsWith(Folder)) {
    const QString relative = cleaned.mid(Folder.size());
    if (!relative.isEmpty() && !ClimbsOut(relative)) return relative;
  }
  if (ResolvedList.isEmpty()) return path;
  const qsizetype slash = cleaned.lastIndexOf(u'/');
  const QString name = cleaned.mid(slash + 1);
  if (name.isEmpty() || name == u"..") return path;  // no file's own name
  const QStringView folder = QStringView(cleaned).first(slash + 1);
  if (folder != LastFolder) {
    LastFolder = folder.toString();
    LastResolved = ResolvedFolder(LastFolder);
  }
  if (LastResolved.isEmpty() || !LastResolved.startsWith(ResolvedList)) return path;
  return LastResolved.mid(ResolvedList.size()) + name;
}

}  // namespace velk
