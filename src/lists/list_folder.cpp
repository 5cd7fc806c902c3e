#include "lists/list_folder.h"

#include "platform/current_folder.h"

namespace velk {

QString ListFolderOf(const QString& listPath) {
  const QString folder = listPath.left(listPath.lastIndexOf(u'/') + 1);
  if (folder.startsWith(u'/')) return folder;
  QString current = CurrentFolder();
  if (!current.endsWith(u'/')) current += u'/';
  return current + folder;
}

}  // namespace velk
