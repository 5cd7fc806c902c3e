/*
 * Reads a bag with ReadBag, picks the payload manifest with the longest digest, and turns that
 * manifest's lines into hex rows of its algorithm. The bag's faults are not carried into the
 * loaded list.
 */
#include "lists/bag_load.h"

#include <errno.h>

#include "core/algorithm_catalogue.h"
#include "lists/bagit_bag.h"
#include "lists/list_paths.h"
#include "platform/resolved_folder.h"

namespace velk {

TLoadedList LoadBag(const QString& bagFolder) {
  const TBag bag = ReadBag(bagFolder);
  TLoadedList list;
  const TBagManifest* strongest = nullptr;
  // Of the algorithms a bag's manifest may have, the longer digest is the stronger.
  for (const TBagManifest& manifest : bag.Manifests)
    if (!manifest.Tag && (!strongest || AlgorithmInfo(manifest.Algorithm).Bytes > AlgorithmInfo(strongest->Algorithm).Bytes))
      strongest = &manifest;
  // No payload manifest, or one whose lines were all faults, gives a list with no checksum lines.
  if (!strongest || strongest->Lines.empty()) {
    list.Outcome = loNoChecksumLines;
    return list;
  }
  const QString manifestPath = bag.Folder + strongest->FileName;
  list.Decision = {lsExtension, {strongest->Algorithm, enHex}};
  list.Folder = ListFolderOf(manifestPath);
  list.Path = ListPathOf(manifestPath);
  const QString resolvedBag = ResolvedFolder(bag.Folder);
  for (const TBagLine& line : strongest->Lines)
    if (BagFilePlace(bag.Folder + line.Path, resolvedBag) != EXDEV) list.Rows.emplace_back(line.Path, line.Digest);
  list.Outcome = loLoaded;
  return list;
}

}  // namespace velk
