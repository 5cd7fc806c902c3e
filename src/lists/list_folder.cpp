/*
 * Turns a list's path into the absolute folder it sits in, resolving a relative path against the
 * current folder.
 */
#include "lists/list_folder.h"

#include "lists/clean_path.h"
#include "platform/current_folder.h"

namespace velk {

QString ListFolderOf(const QString& listPath) {
  // With no "/", lastIndexOf gives -1, so "SHA256SUMS" leaves an empty folder and the current
  // folder is used.
  const QString folder = listPath.left(listPath.lastIndexOf(u'/') + 1);
  if (folder.startsWith(u'/')) return CleanPath(folder);
  QString current = CurrentFolder();
  if (!current.endsWith(u'/')) current += u'/';
  return CleanPath(current + folder);
}

}  // namespace velk
