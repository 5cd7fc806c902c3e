#include "cli/unnamed_files.h"

#include <errno.h>

#include <unordered_set>

#include "engine/path_adder.h"
#include "lists/list_names.h"
#include "lists/list_paths.h"
#include "platform/current_folder.h"
#include "platform/folder_listing.h"
#include "platform/readable_file.h"

namespace velk {

void TUnnamedFiles::Name(const QString& name, bool missing) { Named.emplace(KeyOfName(name), missing); }

QString TUnnamedFiles::KeyOfName(const QString& name) const { return ListNameKey(name, Places.ListFolder); }

QString TUnnamedFiles::KeyOfPath(const QString& path) const { return WalkedPathKey(path, Places.ListFolder); }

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
