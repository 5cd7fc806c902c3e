#include "lists/list_load.h"

#include <errno.h>

#include <memory>

#include "lists/bag_load.h"
#include "lists/bagit_bag.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_decision.h"
#include "lists/list_parts.h"
#include "lists/list_paths.h"
#include "platform/error_text.h"
#include "platform/read_to_end.h"

namespace velk {
namespace {

// The rest of a list whose decision loads it: `readError` is what reading its first bytes,
// held in `bytes`, gave.
void LoadRest(TReadableFile& file, int readError, QByteArray bytes, const TDigestProber& prober, TInForceSource source,
              const QString& fallbackFolder, TLoadedList& list) {
  if (readError != 0) {
    list.Outcome = loUnreadable;
    list.Error = ErrorText(readError);
    return;
  }
  TListLines lines;
  if (!ReadListFrom(file, bytes, list.Error) ||
      !ReadListRows(bytes, list.Folder, DigestAlphabetFor(list.Decision), lines, list.Error, fallbackFolder)) {
    list.Outcome = loUnreadable;
    return;
  }
  list.Digest = ListDigestOf(bytes);
  bytes = QByteArray();
  if (lines.ChecksumLines == 0) {
    list.Outcome = loNoChecksumLines;
    return;
  }
  list.Decision = DecidedByTags(list.Decision, lines.Rows);
  // The digests are matched against the files the list names, in its folder.
  if (source == isSelected) list.Decision = SettledByDigests(list.Decision, lines.Rows, list.Folder, prober);
  list.Decision = RefinedByBlake2bLength(list.Decision, lines.Rows);
  SettleRowAlgorithms(list.Decision, lines.Rows);
  list.Rows = std::move(lines.Rows);
  list.OtherLines = std::move(lines.OtherLines);
  list.OutsideLines = lines.OutsideLines;
  list.OwnSignature = lines.SignedMessage;
  list.Outcome = loLoaded;
}

// The start of LoadList: false when `path` is no list to load; else the decision from the
// header and name, the list's folder and path, and `error`, the failure of reading the first
// bytes, held in `bytes`.
bool BeginLoad(const QString& path, bool force, const TDigestChoice& inForce, TReadableFile& file, QByteArray& bytes,
               int& error, TLoadedList& list) {
  error = file.Open(path);
  TFileAttributes attributes;
  if (error == EISDIR || (error != 0 && !ReadPathAttributes(path, attributes))) {
    list.Decision = {lsMissing, {}};
    list.Error = ErrorText(error);
    return false;
  }
  // A file that exists but cannot be opened is not sniffed: its name decides.
  if (error == 0) error = ReadFirst(file, bytes, kListHeadBytes);
  list.Decision = DecideListLoad(path, bytes, force, inForce);
  if (!list.Decision.Loads()) return false;
  list.Folder = ListFolderOf(path);
  list.Path = ListPathOf(path);
  return true;
}

// The smallest files of a list in parts that are kept to find its algorithm by: more of them
// failing to be read means the list is read whole instead.
constexpr size_t kProbeFilesKept = 64;

}  // namespace

TLoadedList LoadList(const QString& path, bool force, const TDigestChoice& inForce, const TDigestProber& prober,
                     TInForceSource source, const QString& fallbackFolder) {
  // Asked to load a bag's folder or one of its manifests, the user asks for the bag's files.
  if (const QString bag = force ? BagFolderOf(path) : QString(); !bag.isEmpty()) return LoadBag(bag);
  TLoadedList list;
  TReadableFile file;
  QByteArray bytes;
  int error = 0;
  if (BeginLoad(path, force, inForce, file, bytes, error, list))
    LoadRest(file, error, std::move(bytes), prober, source, fallbackFolder, list);
  return list;
}

namespace {

// LoadListInParts, the list read as clear-signed with `signedList`.
TListInParts FirstPass(const QString& path, const TDigestChoice& inForce, const TDigestProber& prober,
                       qsizetype partBytes, bool everyOtherLine, TInForceSource source, const TRowBytes& rowBytes,
                       bool signedList, const QString& fallbackFolder) {
  TListInParts parts;
  parts.Signed = signedList;
  TLoadedList& list = parts.List;
  // Taken before the first read, so that a change during the first pass counts as well.
  TListStamp& stamp = parts.FirstPass;
  if (!IdentifyFile(path, stamp.Id) || !ReadPathAttributes(path, stamp.Attributes)) stamp.Id = {};
  TReadableFile file;
  QByteArray bytes;
  int error = 0;
  if (!BeginLoad(path, true, inForce, file, bytes, error, list)) return parts;
  file.Close();
  if (error != 0) {
    list.Outcome = loUnreadable;
    list.Error = ErrorText(error);
    return parts;
  }
  // What the decisions need of every row, and whether one is a whole checksum line; the rows
  // themselves go.
  const bool tagsDecide = list.Decision.Source == lsInForce || list.Decision.Source == lsTags;
  const bool lengthsDecide = tagsDecide || Blake2bLengthMayRefine(list.Decision);
  int64_t checksumLines = 0;
  TTagCounts tags;
  TDigestLengths lengths;
  const std::unique_ptr<TListProbe> probe = prober.Start(list.Folder, kProbeFilesKept);
  parts.Alphabet = DigestAlphabetFor(list.Decision);
  TListPartReader reader(list.Path, list.Folder, parts.Alphabet, partBytes, signedList, fallbackFolder);
  TListLines lines;
  while (reader.Next(lines)) {
    checksumLines += lines.ChecksumLines;
    for (const TFileEntry& row : lines.Rows) {
      if (rowBytes) {
        if (const std::optional<int64_t> bytes = rowBytes(row, list.Folder)) {
          ++parts.RowsCounted;
          parts.BytesCounted += *bytes;
        }
      }
      if (!lengthsDecide) continue;
      lengths.Add(row.Target);
      if (!tagsDecide) continue;
      tags.Add(row);
      // Decided by tags, or by the user, the list's digests are not probed.
      if (!tags.Any() && source == isSelected) probe->Add(row);
    }
    if (everyOtherLine)
      list.OtherLines.insert(list.OtherLines.end(), lines.OtherLines.begin(), lines.OtherLines.end());
    else if (!lengthsDecide && !rowBytes && checksumLines > 0)
      break;
  }
  // Every byte goes into the digest the later passes are compared with, the lines not needed too.
  if (reader.ReadRest()) stamp.Digest = reader.BytesDigest();
  if (!reader.Error().isEmpty()) {
    list.Outcome = loUnreadable;
    list.Error = reader.Error();
    list.OtherLines.clear();
    return parts;
  }
  // Rows were read from before a signed message: they are signed by nobody.
  if (!signedList && reader.ReadAgainAsSigned())
    return FirstPass(path, inForce, prober, partBytes, everyOtherLine, source, rowBytes, true, fallbackFolder);
  if (checksumLines == 0) {
    list.Outcome = loNoChecksumLines;
    return parts;
  }
  list.Decision = DecidedByTags(list.Decision, tags);
  if (list.Decision.Source == lsInForce && source == isSelected) {
    const std::optional<TProbeOutcome> probed = probe->Outcome();
    // Too many small files could not be read: only a look at every row settles it.
    if (!probed) return {LoadList(path, true, inForce, prober, source, fallbackFolder), false, {}, false, {}};
    list.Decision = SettledByDigests(list.Decision, *probed, lengths);
  }
  list.Decision = RefinedByBlake2bLength(list.Decision, lengths);
  list.OwnSignature = reader.SignedMessage();
  list.Outcome = loLoaded;
  parts.InParts = true;
  return parts;
}

}  // namespace

TListInParts LoadListInParts(const QString& path, const TDigestChoice& inForce, const TDigestProber& prober,
                             qsizetype partBytes, bool everyOtherLine, TInForceSource source,
                             const TRowBytes& rowBytes, const QString& fallbackFolder) {
  return FirstPass(path, inForce, prober, partBytes, everyOtherLine, source, rowBytes, false, fallbackFolder);
}

TLoadedList LoadList(TReadableFile& stream, const QString& path, const TDigestChoice& inForce,
                     const TDigestProber& prober, TInForceSource source) {
  TLoadedList list;
  QByteArray bytes;
  const int error = ReadFirst(stream, bytes, kListHeadBytes);
  list.Decision = DecideListLoad(path, bytes, true, inForce);
  list.Folder = FolderOf(QStringLiteral("./-"));
  list.Path = path;
  LoadRest(stream, error, std::move(bytes), prober, source, {}, list);
  return list;
}

bool SameListAsFirstPass(const TListInParts& parts, const TListDigest& read) {
  const TListStamp& first = parts.FirstPass;
  TListStamp now;
  return IdentifyFile(parts.List.Path, now.Id) && ReadPathAttributes(parts.List.Path, now.Attributes) &&
         now.Id == first.Id && now.Attributes.Size == first.Attributes.Size &&
         now.Attributes.Modified == first.Attributes.Modified && read == first.Digest;
}

}  // namespace velk
