#include "lists/list_load.h"

#include <errno.h>

#include "lists/checksum_list_reader.h"
#include "lists/list_decision.h"
#include "lists/list_paths.h"
#include "platform/current_folder.h"
#include "platform/error_text.h"
#include "platform/path_join.h"
#include "platform/read_to_end.h"

namespace velk {
namespace {

// The rest of a list whose decision loads it: `readError` is what reading its first bytes,
// held in `bytes`, gave.
void LoadRest(TReadableFile& file, int readError, QByteArray bytes, TLoadedList& list) {
  if (readError != 0) {
    list.Outcome = loUnreadable;
    list.Error = ErrorText(readError);
    return;
  }
  TListLines lines;
  if (!ReadListFrom(file, bytes, list.Error) ||
      !ReadListRows(bytes, list.Folder, DigestAlphabetFor(list.Decision), lines, list.Error)) {
    list.Outcome = loUnreadable;
    return;
  }
  bytes = QByteArray();
  if (lines.Rows.empty()) {
    list.Outcome = loNoChecksumLines;
    return;
  }
  // Before the folder is entered: the digests are matched against a file the list names.
  list.Decision = SettledByDigests(DecidedByTags(list.Decision, lines.Rows), lines.Rows, list.Folder);
  list.Rows = std::move(lines.Rows);
  list.OtherLines = std::move(lines.OtherLines);
  list.Error = EnterFolder(list.Folder);
  list.Outcome = list.Error.isEmpty() ? loLoaded : loFolderRefused;
}

}  // namespace

TLoadedList LoadList(const QString& path, bool force, const TDigestChoice& inForce) {
  TLoadedList list;
  TReadableFile file;
  int error = file.Open(path);
  TFileAttributes attributes;
  if (error == EISDIR || (error != 0 && !ReadPathAttributes(path, attributes))) {
    list.Decision = {lsMissing, {}};
    list.Error = ErrorText(error);
    return list;
  }
  // A file that exists but cannot be opened is not sniffed: its name decides.
  QByteArray bytes;
  if (error == 0) error = ReadFirst(file, bytes, kListHeaderBytes);
  list.Decision = DecideListLoad(path, bytes, force, inForce);
  if (!list.Decision.Loads()) return list;
  list.Folder = ListFolderOf(path);
  list.Path = JoinPath(list.Folder, path.mid(path.lastIndexOf(u'/') + 1));
  LoadRest(file, error, std::move(bytes), list);
  return list;
}

TLoadedList LoadList(TReadableFile& stream, const QString& path, const TDigestChoice& inForce) {
  TLoadedList list;
  QByteArray bytes;
  const int error = ReadFirst(stream, bytes, kListHeaderBytes);
  list.Decision = DecideListLoad(path, bytes, true, inForce);
  list.Folder = ListFolderOf(QStringLiteral("./-"));
  list.Path = path;
  LoadRest(stream, error, std::move(bytes), list);
  return list;
}

}  // namespace velk
