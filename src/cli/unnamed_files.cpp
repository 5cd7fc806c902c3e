#include "cli/unnamed_files.h"

#include <errno.h>

#include <unordered_set>

#include "engine/path_adder.h"
#include "lists/list_paths.h"
#include "lists/list_signature.h"
#include "platform/current_folder.h"
#include "platform/folder_listing.h"
#include "platform/program_files.h"
#include "platform/readable_file.h"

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

void TUnnamedFiles::Name(const QString& name, bool missing) { Named.emplace(KeyOfName(name), missing); }

QString TUnnamedFiles::KeyOfName(const QString& name) const {
  if (name.startsWith(u'/')) return KeyOfPath(CleanPath(name));
  // "./" before every name, as find . writes them, is the common untidy form: taken off
  // without CleanPath's splitting.
  qsizetype start = 0;
  while (QStringView(name).sliced(start).startsWith(u"./"))
    for (start += 2; start < name.size() && name[start] == u'/';) ++start;
  return CleanPath(start == 0 ? name : name.sliced(start));
}

QString TUnnamedFiles::KeyOfPath(const QString& path) const {
  return path.startsWith(Places.ListFolder) ? path.sliced(Places.ListFolder.size()) : path;
}

QString TUnnamedFiles::ShownOf(const QString& path, qsizetype root) const {
  if (path.startsWith(Places.ListFolder)) return path.mid(Places.ListFolder.size());
  return JoinPath(Places.RootsShown[root], path.mid(Places.Roots[root].size()));
}

std::vector<TUnnamedFile> TUnnamedFiles::Walk(std::vector<std::pair<QString, int>>& errors) {
  TFileList walked;
  TPathAdder adder(walked, 0);
  adder.Excluded = Places.Excluded;
  adder.FollowsFolderLinks = false;
  std::vector<TUnnamedFile> found;
  for (qsizetype root = 0; root < Places.Roots.size(); ++root) {
    walked.clear();
    adder.AddPath(Places.Roots[root]);
    for (const TFileEntry& entry : walked) {
      // A file met by the path a row names it by; a walk meets each path once.
      if (Named.erase(KeyOfPath(entry.Path)) > 0) continue;
      TFileId id;
      // The walk makes a folder it could not list a row of its own.
      if (IsFolder(entry.Path, id)) {
        std::vector<TFolderEntry> unread;
        if (const int error = velk::ListFolder(entry.Path + u'/', unread))
          errors.push_back({ShownOf(entry.Path, root), error});
        continue;
      }
      // A link that leads nowhere names no file, as -c would find none; any other failure is said.
      if (const int error = IdentifyFileOrError(entry.Path, id)) {
        if (error != ENOENT) errors.push_back({ShownOf(entry.Path, root), error});
        continue;
      }
      // Pipes, devices and sockets hold no contents a list could name.
      int64_t size = 0;
      if (!RegularFileSize(entry.Path, size)) continue;
      found.push_back({entry.Path, ShownOf(entry.Path, root), id, size});
    }
  }
  DropNamedByIdentity(found);
  return found;
}

void TUnnamedFiles::DropNamedByIdentity(std::vector<TUnnamedFile>& found) const {
  if (found.empty()) return;
  std::unordered_set<TFileId, TFileIdHash> named;
  for (const auto& [name, missing] : Named)
    if (TFileId id; !missing && IdentifyFile(AbsolutePath(name, Places.ListFolder), id)) named.insert(id);
  if (named.empty()) return;
  std::erase_if(found, [&named](const TUnnamedFile& file) { return named.count(file.Id) > 0; });
}

}  // namespace velk
