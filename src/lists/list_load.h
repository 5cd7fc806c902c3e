#pragma once
// Loading a checksum list, as the window and velk-cli both do: the file read once, the
// algorithm and encoding decided (header, name, tags, else the selection in force), the rows
// read, and the decision settled by the rows' tags and digests. The list's folder comes with
// the rows: their relative names are opened from it, never from the process's current folder.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/digest_prober.h"
#include "core/file_entry.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_decision.h"
#include "lists/list_parts.h"
#include "platform/file_identity.h"
#include "platform/readable_file.h"

namespace velk {

enum TListLoadOutcome : int {
  loNotAList,         // nothing at the path, a folder, or (not forced) a file with no sign of a list
  loUnreadable,       // a list that could not be read: Error says why
  loNoChecksumLines,  // read, but not one line of it is a checksum line
  loLoaded,
};

struct TLoadedList {
  TListLoadOutcome Outcome = loNotAList;
  TListDecision Decision;  // lsMissing when the path names no file
  QString Folder;          // relative names are read from: ListFolderOf the path given
  QString Path;            // ListPathOf the path given, so a list named relatively saves where it was found
  TFileList Rows;
  std::vector<int64_t> OtherLines;  // the numbers (from 1) of the lines that are no checksum lines
  int64_t OutsideLines = 0;  // the lines of a clear-signed list outside its signed text
  // The list carries its own signature (a signed message, or signify's embedded signature): only
  // such a list, or one with a detached signature, need be read again for the signature's check.
  bool OwnSignature = false;
  // Of every byte the rows were read from: a signature checked later must be over these bytes.
  TListDigest Digest{};
  QString Error;  // also, for a path that names no file, the system's text for opening it
};

// Where the selection in force comes from: the window's boxes or velk-cli's defaults, which a
// bare list's digests may replace (SettledByDigests), or velk-cli's -a or -e, given for this
// check, which no guess from the digests replaces.
enum TInForceSource : int { isSelected, isGiven };

// The list at `path`. `force` (the user asked for a list) reads a file whose header, name and
// lines say nothing with the selection `inForce`; unforced, such a file is not a list and only
// its first bytes are read. `prober` hashes the files a bare list names (SettledByDigests). A
// name that names nothing in the list's folder is read from `fallbackFolder` where one is given
// (ReadListLines).
TLoadedList LoadList(const QString& path, bool force, const TDigestChoice& inForce, const TDigestProber& prober,
                     TInForceSource source = isSelected, const QString& fallbackFolder = {});

// A list read from a stream already open (standard input, a pipe, a device), always taken as
// a list. `path` names it as the user did; having no folder, its names are relative to the
// current folder.
TLoadedList LoadList(TReadableFile& stream, const QString& path, const TDigestChoice& inForce,
                     const TDigestProber& prober, TInForceSource source = isSelected);

// A list file as a pass found it.
struct TListStamp {
  TFileId Id;
  TFileAttributes Attributes;
  TListDigest Digest{};  // of all its bytes
};

// A list too long to hold, as velk-cli checks it: read once through for what its decisions
// need, its rows then read a part at a time (TListPartReader on Path with Alphabet, and
// SettleRowAlgorithm on each row). With InParts, List has no Rows and is decided as
// LoadList(path, true, inForce, prober, source) decides it; without, List is that LoadList's own answer (a list
// that could not be read, or one whose decision needed every row held).
struct TListInParts {
  TLoadedList List;
  bool InParts = false;
  TDigestAlphabet Alphabet;  // the rows are read with, as the decision stood before the tags
  bool Signed = false;       // clear-signed: lines before its signed message are no rows either
  TListStamp FirstPass;  // every later pass must read that same file unchanged
  // With a TRowBytes given to LoadListInParts: the rows it kept, and the bytes it gave them.
  int64_t RowsCounted = 0;
  int64_t BytesCounted = 0;
};
// The bytes a run will read for a row of a list (relative names in `folder`), or nothing for a
// row it leaves out: velk-cli's progress line counts towards their sums.
using TRowBytes = std::function<std::optional<int64_t>(const TFileEntry& row, const QString& folder)>;
// False when the list at List.Path is no longer the file, or no longer of the size and last
// write, that the first pass read, or when `read`, the digest of the bytes a later pass read,
// is not the first pass's: the passes then read different lists. The digest tells a list
// rewritten in the same second, or with its last write put back, from the one decided on.
bool SameListAsFirstPass(const TListInParts& parts, const TListDigest& read);
// OtherLines holds the numbers of the lines that are no checksum lines only with
// `everyOtherLine`; else the reading of the rows meets them. Unless the decision or they need
// every line, the first pass reads no line past the first row, only the bytes for the digest.
// With `rowBytes`, it reads every row and sums what it gives (RowsCounted, BytesCounted), so no
// third pass is needed for them.
// Its rows' names are read as LoadList with `fallbackFolder` reads them, and so must the later passes.
TListInParts LoadListInParts(const QString& path, const TDigestChoice& inForce, const TDigestProber& prober,
                             qsizetype partBytes, bool everyOtherLine, TInForceSource source = isSelected,
                             const TRowBytes& rowBytes = {}, const QString& fallbackFolder = {});

}  // namespace velk
