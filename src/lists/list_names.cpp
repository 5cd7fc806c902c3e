/*
 * Turns a list's names and a walk's full paths into keys that can be compared, full paths losing
 * the list folder's prefix, and gathers the file ids of the list's companions.
 */
#include "lists/list_names.h"

#include <QStringList>

#include "lists/list_paths.h"
#include "lists/list_signature.h"
#include "platform/program_files.h"

namespace velk {

std::vector<TFileId> ListCompanions(const QString& listPath) {
  QStringList paths{listPath};
  paths += SignatureFileNamesOf(listPath);
  paths += WindowSettingsCandidates();
  std::vector<TFileId> ids;
  for (const QString& path : paths)
    if (TFileId id; IdentifyFile(path, id)) ids.push_back(id);
  return ids;
}

QString ListNameKey(const QString& name, const QString& listFolder) {
  if (name.startsWith(u'/')) return WalkedPathKey(CleanPath(name), listFolder);
  // "./" before every name, as find . writes them, is the common untidy form: taken off
  // without CleanPath's splitting.
  qsizetype start = 0;
  // Each "./" and the slashes after it are skipped: "././/a" gives start 5 and key "a".
  while (QStringView(name).sliced(start).startsWith(u"./"))
    for (start += 2; start < name.size() && name[start] == u'/';) ++start;
  return CleanPath(start == 0 ? name : name.sliced(start));
}

QString WalkedPathKey(const QString& path, const QString& listFolder) {
  // A prefix test on the text alone: the rest is relative only because listFolder ends in "/".
  return path.startsWith(listFolder) ? path.sliced(listFolder.size()) : path;
}

}  // namespace velk
