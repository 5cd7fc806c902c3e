#pragma once
// Writing a whole file so that a failure never damages what was there.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <sys/types.h>

#include "platform/removal_on_signal.h"

namespace velk {

// 0, or the error code for ErrorText. A regular file (or a new one) is written as a temporary
// file beside it, which then takes its place (keeping its permissions; a link to it keeps
// pointing at it), so a failed write leaves the old file whole. Anything else that exists,
// a device or a pipe, is written into directly, as a shell redirection does: replacing it
// would destroy it. A folder is refused.
int ReplaceFileContents(const QString& path, QByteArrayView bytes);

// The same for a file only VELK writes, such as its settings: only a regular file or a name
// that does not exist yet is written. Anything else is refused without being opened (opening a
// pipe for writing waits for a reader that may never come).
int ReplaceRegularFile(const QString& path, QByteArrayView bytes);

// Whether the file being written may have no name until it is put in place: where the file
// system allows it (not vfat, exfat or many FUSE file systems), unless told to take the named
// path those file systems take.
enum class TTemporaryNaming { UnnamedWhereAllowed, AlwaysNamed };

// A file written piece by piece as ReplaceFileContents writes it whole: a regular file (or a
// new one) is written as a temporary file in its folder that takes its place on Commit, so the
// old file stays whole until the writing has ended well; a device or a pipe is written into.
// The temporary file is private until then, and where the file system allows it has no name
// before Commit, so a process killed meanwhile leaves nothing behind; a named one is removed by
// an ending signal where the process handles them (RemoveFilesOnEndingSignals).
class TReplacingFile {
 public:
  TReplacingFile() = default;
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;
  // Without a Commit that succeeded, the temporary file is removed.
  ~TReplacingFile();

  // 0, or the error code for ErrorText; every later call then returns it and writes nothing.
  // `regularOnly` refuses anything but a regular file, as ReplaceRegularFile does.
  int Open(const QString& path, bool regularOnly = false,
           TTemporaryNaming naming = TTemporaryNaming::UnnamedWhereAllowed);
  int Write(QByteArrayView bytes);
  // Puts `head` in place of the first `replaced` bytes written, for a header known only at the
  // end; only for a file written beside its target (Rewrites()). Of another length, the file is
  // written anew with the rest of its bytes.
  int Rewrite(qint64 replaced, QByteArrayView head);
  bool Rewrites() const { return Beside; }
  // Puts the file in place: 0, or the first error met.
  int Commit();
  // The file the bytes go to until Commit: the temporary one (a link under /proc for one
  // that has no name yet), or the device or pipe.
  QString WrittenPath() const;

 private:
  void Discard();

  int Fd = -1;
  int Error = 0;
  QByteArray Target, Temporary;  // Temporary is the name of the file written, empty until it has one
  bool Beside = false;           // written as another file that takes the target's place
  mode_t Mode = 0;               // the permissions that file gets when put in place
  bool Committed = false;
  TTemporaryNaming Naming = TTemporaryNaming::UnnamedWhereAllowed;
  TRemovalOnSignal Removal;  // of the temporary file while it has a name
};

// The name of the temporary file for the file `name`: ".NAME.SUFFIX", with NAME cut short
// where the whole would pass `nameLimit` bytes, so the longest names can be saved too.
QByteArray TemporaryName(QByteArrayView name, QByteArrayView suffix, qsizetype nameLimit);

}  // namespace velk
