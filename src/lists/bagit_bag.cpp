/*
 * Reads a BagIt bag folder and judges it. ReadBag runs its steps in a fixed order: the bagit.txt
 * declaration, the data/ folder, the manifests, bag-info.txt's Payload-Oxum, then fetch.txt. A
 * problem becomes a text in bag.Faults, and reading goes on. JudgeBag then takes per-line states,
 * indexed like bag.Manifests and their Lines, together with the files found in data/, and gives
 * the reasons the bag fails. BagVerdictLine turns these into a single line.
 */
#include "lists/bagit_bag.h"

#include <errno.h>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>

#include "lists/checksum_list_reader.h"
#include "platform/error_text.h"
#include "platform/file_identity.h"
#include "platform/folder_listing.h"
#include "platform/native_path.h"
#include "platform/readable_file.h"
#include "platform/resolved_folder.h"

namespace velk {
namespace {

// The manifest algorithms VELK computes, by the names RFC 8493 normalises them to.
struct TBagAlgorithm {
  QStringView Name;
  TAlgorithm Algorithm;
};
// The names are compared with their case, so "SHA256" names no algorithm.
constexpr std::array<TBagAlgorithm, 6> kBagAlgorithms{{
    {u"md5", alMd5},
    {u"sha1", alSha1},
    {u"sha224", alSha224},
    {u"sha256", alSha256},
    {u"sha384", alSha384},
    {u"sha512", alSha512},
}};

QString Counted(int64_t count, const char* one, const char* many) {
  // One takes the singular and every other count the plural: 1 gives "1 file missing", 0 gives "0
  // files missing".
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1StringView(count == 1 ? one : many));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool Exists(const QString& path) {
  TFileId id;
  // A path counts as existing when IdentifyFile succeeds on it; any failure counts as absent.
  return IdentifyFile(path, id);
}

// A tag file's lines: each ends in LF, CR or CR LF.
std::vector<QByteArrayView> TagFileLines(QByteArrayView bytes) {
  std::vector<QByteArrayView> lines;
  qsizetype start = 0;
  // "a\r\nb\rc\n" gives a, b and c; a final terminator adds no empty line, while "a\n\nb" keeps
  // the empty middle line.
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n' && bytes[i] != '\r') continue;
    lines.push_back(bytes.sliced(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line with no terminator still counts.
  if (start < bytes.size()) lines.push_back(bytes.sliced(start));
  return lines;
}

// True for a line of zero length too.
bool IsEmptyLine(QByteArrayView line) { return std::all_of(line.begin(), line.end(), IsBlank); }

// The whole of a tag file; nothing, with a fault said, when it cannot be read.
std::optional<QByteArray> ReadTagFile(const QString& folder, const QString& name, QStringList& faults) {
  TReadableFile file;
  QString error;
  QByteArray bytes;
  // A nonzero code from Open is an error number, which ErrorText words.
  if (const int code = file.Open(folder + name)) {
    faults << name + QStringLiteral(": ") + ErrorText(code);
    return std::nullopt;
  }
  if (!ReadListFrom(file, bytes, error)) {
    faults << name + QStringLiteral(": ") + error;
    return std::nullopt;
  }
  return bytes;
}

// "Label: value" of a tag file's line; a line that starts with a blank continues the one before
// and is no label of its own.
std::optional<std::pair<QByteArrayView, QByteArrayView>> LabelledValue(QByteArrayView line) {
  const qsizetype colon = line.indexOf(':');
  // A colon in first place gives an empty label, so ":x" is no labelled line.
  if (colon <= 0 || IsBlank(line[0])) return std::nullopt;
  // Both sides are trimmed: "BagIt-Version : 1.0" gives the label BagIt-Version and the value 1.0.
  return std::pair{line.first(colon).trimmed(), line.sliced(colon + 1).trimmed()};
}

void ReadDeclaration(TBag& bag) {
  const std::optional<QByteArray> bytes = ReadTagFile(bag.Folder, QStringLiteral("bagit.txt"), bag.Faults);
  if (!bytes) return;
  bool version = false;
  for (const QByteArrayView line : TagFileLines(*bytes)) {
    const auto labelled = LabelledValue(line);
    if (!labelled) continue;
    // The label must match with its case, and any value counts as a version.
    if (labelled->first == "BagIt-Version") version = true;
    // Any other encoding is a fault, but the declaration is still read to its end.
    if (labelled->first == "Tag-File-Character-Encoding" && labelled->second.compare("UTF-8", Qt::CaseInsensitive) != 0)
      bag.Faults << QStringLiteral("bagit.txt: tag files in %1: VELK reads UTF-8 only")
                        .arg(QString::fromUtf8(labelled->second));
  }
  if (!version) bag.Faults << QStringLiteral("bagit.txt gives no BagIt-Version");
}

// One manifest's lines; a line that is none, or names a file outside the bag (outside data/ for
// a payload manifest), is a fault and is left out.
void ReadManifestLines(TBag& bag, TBagManifest& manifest) {
  const std::optional<QByteArray> bytes = ReadTagFile(bag.Folder, manifest.FileName, bag.Faults);
  if (!bytes) return;
  // Two hex digits per byte: a 32-byte sha256 digest takes 64 digits.
  const qsizetype digits = 2 * AlgorithmInfo(manifest.Algorithm).Bytes;
  int64_t number = 0;
  for (const QByteArrayView line : TagFileLines(*bytes)) {
    // Empty lines are counted too, so the number in a fault is the line's place in the file.
    ++number;
    if (IsEmptyLine(line)) continue;
    // blank is the first blank, or the line's length when there is none; name then skips the run
    // of blanks. name == blank means no separator, and name == line.size() means nothing follows
    // it.
    const qsizetype blank = std::find_if(line.begin(), line.end(), IsBlank) - line.begin();
    qsizetype name = blank;
    while (name < line.size() && IsBlank(line[name])) ++name;
    const QByteArrayView digest = line.first(blank);
    // Both letter cases pass, and the digest is kept as written, with no case change.
    const bool hex = std::all_of(digest.begin(), digest.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
    const QString where = QStringLiteral("%1: line %2").arg(manifest.FileName).arg(number);
    if (!hex || digest.size() != digits || name == blank || name == line.size()) {
      bag.Faults << where + QStringLiteral(" is no manifest line");
      continue;
    }
    QString path = DecodeBagPath(line.sliced(name));
    // A payload manifest's path must lie under data/; a tag manifest's may be anywhere inside the
    // bag.
    if (!IsBagPathInside(path, !manifest.Tag)) {
      bag.Faults << where + (manifest.Tag ? QStringLiteral(" names a file outside the bag")
                                          : QStringLiteral(" names a file outside data/"));
      continue;
    }
    manifest.Lines.push_back({std::move(path), QString::fromLatin1(digest)});
  }
}

// RFC 8493: each tag manifest lists every payload manifest, and no tag manifest.
void CheckTagManifest(TBag& bag, const TBagManifest& tag) {
  // Only the tag manifest's lines that were read count, so a payload manifest named on a faulty
  // line counts as not listed.
  QSet<QString> named;
  for (const TBagLine& line : tag.Lines) named.insert(line.Path);
  for (const TBagManifest& other : bag.Manifests) {
    if (other.Tag && named.contains(other.FileName))
      bag.Faults << QStringLiteral("%1 lists the tag manifest %2").arg(tag.FileName, other.FileName);
    else if (!other.Tag && !named.contains(other.FileName))
      bag.Faults << QStringLiteral("%1 does not list %2").arg(tag.FileName, other.FileName);
  }
}

void ReadManifests(TBag& bag) {
  // "manifest-sha256.txt" gives algorithm sha256 and no tag; "tagmanifest-md5.txt" gives md5 and a
  // tag. The names match with their case.
  static const QRegularExpression kManifestName(QStringLiteral("^(tag)?manifest-([^/]+)\\.txt$"));
  std::vector<TFolderEntry> entries;
  ListFolder(bag.Folder, entries);
  // Sorting by name makes the manifests' order independent of the order the folder is listed in.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  for (const TFolderEntry& entry : entries) {
    const QRegularExpressionMatch match = kManifestName.match(entry.Name);
    if (!match.hasMatch()) continue;
    const std::optional<TAlgorithm> algorithm = BagAlgorithmOf(match.capturedView(2));
    if (!algorithm) {
      bag.Faults << entry.Name + QStringLiteral(": an algorithm VELK does not compute");
      continue;
    }
    bag.Manifests.push_back({entry.Name, *algorithm, match.hasCaptured(1), {}});
  }
  // Payload manifests come first, each group still in name order; JudgeBag's states and LoadBag's
  // choice go by this order.
  std::stable_partition(bag.Manifests.begin(), bag.Manifests.end(), [](const TBagManifest& m) { return !m.Tag; });
  // A bag with tag manifests only is reported as having no manifest.
  if (bag.Manifests.empty() || bag.Manifests.front().Tag) bag.Faults << QStringLiteral("the bag has no manifest");
  for (TBagManifest& manifest : bag.Manifests) ReadManifestLines(bag, manifest);
  // CheckTagManifest needs every manifest's lines, so it runs only after all are read.
  for (const TBagManifest& manifest : bag.Manifests)
    if (manifest.Tag) CheckTagManifest(bag, manifest);
}

void ReadOxum(TBag& bag) {
  const QString name = QStringLiteral("bag-info.txt");
  // bag-info.txt is optional: when it is absent, nothing is said, where ReadTagFile would report
  // the failed open.
  if (!Exists(bag.Folder + name)) return;
  const std::optional<QByteArray> bytes = ReadTagFile(bag.Folder, name, bag.Faults);
  if (!bytes) return;
  // Eighteen digits at most keep each number below 10^18, which toLongLong can hold in a 64-bit
  // value.
  static const QRegularExpression kOxum(QStringLiteral("^([0-9]{1,18})\\.([0-9]{1,18})$"));
  for (const QByteArrayView line : TagFileLines(*bytes)) {
    const auto labelled = LabelledValue(line);
    if (!labelled || labelled->first.compare("Payload-Oxum", Qt::CaseInsensitive) != 0) continue;
    const QRegularExpressionMatch match = kOxum.match(QString::fromUtf8(labelled->second));
    // The label is matched without regard to case, and each Payload-Oxum line overwrites the one
    // before it, so the last valid one stands.
    if (match.hasMatch())
      bag.Oxum = TBagOxum{match.captured(1).toLongLong(), match.captured(2).toLongLong()};
    else
      bag.Faults << QStringLiteral("bag-info.txt: Payload-Oxum is not OCTETS.FILES");
  }
}

// fetch.txt's lines are "URL LENGTH PATH": the files still to be fetched into data/.
void ReadFetched(TBag& bag) {
  const QString name = QStringLiteral("fetch.txt");
  if (!Exists(bag.Folder + name)) return;
  const std::optional<QByteArray> bytes = ReadTagFile(bag.Folder, name, bag.Faults);
  if (!bytes) return;
  // The match covers the URL (a run of non-blanks), the blanks, the length (digits or "-") and the
  // blanks after it. The rest is the path: "u 12 data/a.txt" gives data/a.txt.
  static const QRegularExpression kFetchLine(QStringLiteral("^\\S+[ \\t]+(?:[0-9]+|-)[ \\t]+"));
  int64_t number = 0;
  for (const QByteArrayView line : TagFileLines(*bytes)) {
    ++number;
    if (IsEmptyLine(line)) continue;
    // Latin-1 maps each byte to one character, so the match's length is also a byte offset into
    // line.
    const QRegularExpressionMatch match = kFetchLine.match(QString::fromLatin1(line));
    const QString path = match.hasMatch() ? DecodeBagPath(line.sliced(match.capturedLength())) : QString();
    if (!match.hasMatch() || !IsBagPathInside(path, true)) {
      bag.Faults << QStringLiteral("fetch.txt: line %1 names no file in data/").arg(number);
      continue;
    }
    bag.Fetched << path;
  }
}

}  // namespace

QString BagFolderOf(const QString& path) {
  TFileId id;
  // A folder is a bag when it holds bagit.txt; a slash is added so names can be appended.
  if (IsFolder(path, id)) {
    const QString folder = path.endsWith(u'/') ? path : path + u'/';
    return Exists(folder + QStringLiteral("bagit.txt")) ? folder : QString();
  }
  // Otherwise only a manifest file points to a bag, namely its own folder; a bare
  // "manifest-md5.txt" has no slash, so the folder comes out empty and "./" is used.
  static const QRegularExpression kManifestName(QStringLiteral("(^|/)(tag)?manifest-[^/]+\\.txt$"));
  if (!kManifestName.match(path).hasMatch()) return {};
  const QString folder = path.left(path.lastIndexOf(u'/') + 1);
  const QString shown = folder.isEmpty() ? QStringLiteral("./") : folder;
  return Exists(shown + QStringLiteral("bagit.txt")) ? shown : QString();
}

std::optional<TAlgorithm> BagAlgorithmOf(QStringView algorithmName) {
  for (const TBagAlgorithm& known : kBagAlgorithms)
    if (known.Name == algorithmName) return known.Algorithm;
  return std::nullopt;
}

QString DecodeBagPath(QByteArrayView encoded) {
  QByteArray bytes;
  bytes.reserve(encoded.size());
  for (qsizetype i = 0; i < encoded.size(); ++i) {
    // Only %0A, %0D and %25 are decoded, in either letter case, and only when two characters
    // follow the "%". "a%25b" gives a%b; "%20" stays as written.
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      const QByteArray code = encoded.sliced(i + 1, 2).toByteArray().toUpper();
      const char decoded = code == "0A" ? '\n' : code == "0D" ? '\r' : code == "25" ? '%' : '\0';
      if (decoded != '\0') {
        bytes += decoded;
        i += 2;
        continue;
      }
    }
    bytes += encoded[i];
  }
  return PathFromNative(bytes);
}

bool IsBagPathInside(QStringView path, bool payload) {
  // "data/a.txt" is inside. "/etc", "data//a", "./x" and "data/../x" are not, and for the payload
  // neither is "data" alone, which has one step.
  if (path.isEmpty() || path.startsWith(u'/')) return false;
  const QList<QStringView> steps = path.split(u'/');
  for (const QStringView step : steps)
    if (step.isEmpty() || step == u"." || step == u"..") return false;
  return !payload || (steps.size() > 1 && steps.front() == u"data");
}

int BagFilePlace(const QString& path, const QString& resolvedBag) {
  QString resolved;
  // An error from resolving the path is returned as it is.
  if (const int error = ResolvedPath(path, resolved)) return error;
  // 0 when the resolved path starts with the resolved bag folder, EXDEV otherwise.
  return resolved.startsWith(resolvedBag) ? 0 : EXDEV;
}

TBag ReadBag(const QString& folder) {
  TBag bag;
  // The trailing slash lets every file name be appended directly.
  bag.Folder = folder.endsWith(u'/') ? folder : folder + u'/';
  ReadDeclaration(bag);
  TFileId id;
  // A missing data/ folder is a fault; the manifests are still read.
  if (!IsFolder(bag.Folder + QStringLiteral("data"), id)) bag.Faults << QStringLiteral("the bag has no data/ folder");
  ReadManifests(bag);
  ReadOxum(bag);
  ReadFetched(bag);
  return bag;
}

TBagVerdict JudgeBag(const TBag& bag, const std::vector<std::vector<TBagLineState>>& states,
                     const std::vector<TPayloadFile>& payload) {
  TBagVerdict verdict;
  // The bag's reading faults come first among the reasons.
  verdict.Reasons = bag.Faults;
  const QSet<QString> fetched(bag.Fetched.begin(), bag.Fetched.end());
  // Sets, so a path that fails in several manifests counts once.
  QSet<QString> failed, missing, unfetched, unreadable;
  std::vector<QSet<QString>> named;  // by each payload manifest
  // Manifests past the end of states, and lines past the end of their states, are not judged.
  for (size_t m = 0; m < bag.Manifests.size() && m < states.size(); ++m) {
    const TBagManifest& manifest = bag.Manifests[m];
    // named holds one set per payload manifest, in the manifests' order.
    if (!manifest.Tag) named.emplace_back();
    for (size_t i = 0; i < manifest.Lines.size() && i < states[m].size(); ++i) {
      const QString& path = manifest.Lines[i].Path;
      if (!manifest.Tag) named.back().insert(path);
      switch (states[m][i]) {
        case blVerified: break;
        case blFailed: failed.insert(path); break;
        // A missing file that fetch.txt names counts as not yet fetched, not as missing.
        case blMissing: (fetched.contains(path) ? unfetched : missing).insert(path); break;
        case blUnreadable: unreadable.insert(path); break;
      }
    }
  }
  int64_t notInEvery = 0, octets = 0;
  for (const TPayloadFile& file : payload) {
    // Every file in data/ adds to the octets, including files that no manifest names.
    octets += file.Size;
    // With two payload manifests, a file only one of them names adds 1 to notInEvery; a file
    // neither names is new.
    const auto namedBy = std::count_if(named.begin(), named.end(), [&](const auto& n) { return n.contains(file.Path); });
    if (namedBy == 0)
      verdict.NewFiles << file.Path;
    else if (size_t(namedBy) < named.size())
      ++notInEvery;
  }
  if (!failed.isEmpty()) verdict.Reasons << Counted(failed.size(), "file FAILED", "files FAILED");
  if (!missing.isEmpty()) verdict.Reasons << Counted(missing.size(), "file missing", "files missing");
  if (!unreadable.isEmpty())
    verdict.Reasons << Counted(unreadable.size(), "file could not be read", "files could not be read");
  if (!unfetched.isEmpty())
    verdict.Reasons << QStringLiteral("not complete: %1 fetch.txt names, VELK fetches nothing")
                           .arg(Counted(unfetched.size(), "file to be fetched", "files to be fetched"));
  if (!verdict.NewFiles.isEmpty())
    verdict.Reasons << Counted(verdict.NewFiles.size(), "file in data/ no manifest names",
                               "files in data/ no manifest names");
  if (notInEvery > 0)
    verdict.Reasons << Counted(notInEvery, "file not in every payload manifest", "files not in every payload manifest");
  const TBagOxum found{octets, int64_t(payload.size())};
  // Compared only when bag-info.txt gave a valid Payload-Oxum: "1024.3" against 2 files of 1000
  // bytes gives "Payload-Oxum is 1024.3, data/ holds 1000.2".
  if (bag.Oxum && *bag.Oxum != found)
    verdict.Reasons << QStringLiteral("Payload-Oxum is %1.%2, data/ holds %3.%4")
                           .arg(bag.Oxum->Octets)
                           .arg(bag.Oxum->Files)
                           .arg(found.Octets)
                           .arg(found.Files);
  return verdict;
}

QString BagVerdictLine(const TBagVerdict& verdict) {
  // The reasons are joined with "; ".
  return verdict.Valid() ? QStringLiteral("BAG: valid")
                         : QStringLiteral("BAG: not valid: ") + verdict.Reasons.join(QStringLiteral("; "));
}

}  // namespace velk
