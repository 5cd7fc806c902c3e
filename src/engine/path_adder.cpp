#include "engine/path_adder.h"

#include <algorithm>

namespace velk {

void TPathAdder::AddPath(const QString& path) {
  TFolderId id;
  if (IsFolder(path, id)) {
    if (OnFolder) OnFolder(path);
    WalkFolder(path.endsWith(u'/') ? path : path + u'/', id);
    return;
  }
  if (!IsSettled(path)) Rows.emplace_back(path);
}

void TPathAdder::WalkFolder(const QString& folder, const TFolderId& id) {
  // A link back to a folder that is being walked would lead round in a circle forever.
  if (std::find(Walking.begin(), Walking.end(), id) != Walking.end()) return;
  std::vector<QString> names;
  if (!ListFolder(folder, names)) return;
  Walking.push_back(id);
  for (const QString& name : names) AddPath(folder + name);
  Walking.pop_back();
}

bool TPathAdder::IsSettled(const QString& path) {
  if (SettledRows <= 0) return false;
  if (!SettledPathsBuilt) {
    SettledPaths.reserve(SettledRows);
    for (int i = 0; i < SettledRows; ++i) SettledPaths.insert(Rows[size_t(i)].Path);
    SettledPathsBuilt = true;
  }
  return SettledPaths.contains(path);
}

}  // namespace velk
