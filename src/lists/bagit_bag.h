#pragma once
// A BagIt bag (RFC 8493): a folder holding bagit.txt, its payload under data/, and manifests
// naming each file with its digest. Read here without reading a payload byte: what the bag's
// tag files say, and the verdict on the bag once its files are hashed. A manifest's name for a
// file is read only when it stays inside the bag (the payload's inside data/), so a crafted
// manifest never makes VELK read another file.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/algorithm_catalogue.h"

namespace velk {

// The bag `path` names, or the bag it is a manifest or tag manifest of (the folder with its
// trailing '/'); empty for a path that is neither: a manifest-sha256.txt outside a bag is an
// ordinary list.
QString BagFolderOf(const QString& path);

// The algorithm a manifest's name gives ("manifest-sha512.txt" gives SHA-512); none for
// another name, or an algorithm VELK does not compute.
std::optional<TAlgorithm> BagAlgorithmOf(QStringView algorithmName);

// A manifest's or fetch.txt's file path as the file system has it: %0A, %0D and %25 (in either
// letter case) become LF, CR and '%', and nothing else is decoded.
QString DecodeBagPath(QByteArrayView encoded);

// The path may be read for a manifest: relative, without empty, "." or ".." steps, and for a
// payload manifest (or fetch.txt) inside data/.
bool IsBagPathInside(QStringView path, bool payload);

// Whether the file at `path`, a file of the bag whose resolved folder (ResolvedFolder) is
// `resolvedBag`, may be read: 0 when it is inside the bag, else why not (ENOENT for a missing
// file, EXDEV for one a link takes outside the bag).
int BagFilePlace(const QString& path, const QString& resolvedBag);

struct TBagLine {
  QString Path;    // decoded, relative to the bag's folder
  QString Digest;  // hex, as written
};

struct TBagManifest {
  QString FileName;  // "manifest-sha256.txt"
  TAlgorithm Algorithm = alSha256;
  bool Tag = false;  // a tag manifest, over the tag files
  std::vector<TBagLine> Lines;
};

// bag-info.txt's Payload-Oxum: the bytes and the number of the payload files.
struct TBagOxum {
  int64_t Octets = 0;
  int64_t Files = 0;
  friend bool operator==(const TBagOxum&, const TBagOxum&) = default;
};

struct TBag {
  QString Folder;  // with its trailing '/'
  std::vector<TBagManifest> Manifests;  // payload manifests first, each kind by name
  std::optional<TBagOxum> Oxum;
  QStringList Fetched;  // the payload paths fetch.txt names, to be fetched before the bag is complete
  // What already makes the bag not valid, before any file is read: a missing bagit.txt or
  // data/, a line that is no manifest line, a path outside the bag, a manifest of an unknown
  // algorithm. A line of those is left out of its manifest, its file never read.
  QStringList Faults;
};

// The bag at `folder` (a bag's folder, with or without its trailing '/'): its tag files read,
// none of its payload.
TBag ReadBag(const QString& folder);

// How one manifest line fared.
enum TBagLineState : int { blVerified, blFailed, blMissing, blUnreadable };

// A regular file the walk of data/ found, relative to the bag's folder.
struct TPayloadFile {
  QString Path;
  int64_t Size = 0;
};

struct TBagVerdict {
  QStringList Reasons;   // empty for a valid bag
  QStringList NewFiles;  // payload files no payload manifest names
  bool Valid() const { return Reasons.isEmpty(); }
};

// The verdict RFC 8493 gives: valid when the bag is complete (every file a manifest names is
// there, every payload file is named in every payload manifest, nothing fetch.txt names is
// still to be fetched) and every line of every manifest verified, and the Payload-Oxum, where
// bag-info.txt gives one, matches the payload. `states` holds a state per line of each of the
// bag's manifests, in their order.
TBagVerdict JudgeBag(const TBag& bag, const std::vector<std::vector<TBagLineState>>& states,
                     const std::vector<TPayloadFile>& payload);

// "BAG: valid", or "BAG: not valid: " and the reasons.
QString BagVerdictLine(const TBagVerdict& verdict);

}  // namespace velk
