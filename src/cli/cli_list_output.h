#pragma once
// What velk-cli -o or --csv writes, a part at a time as the rows finish: to the -o file,
// through a file beside it that takes its place at the end, or to standard output.

#include <QByteArray>
#include <QString>
#include <optional>

#include "cli/cli_output.h"
#include "cli/cli_stream.h"
#include "core/file_entry.h"
#include "core/locale_text.h"
#include "platform/file_identity.h"
#include "platform/file_replacing.h"

namespace velk {

class TCliListOutput {
 public:
  // To the file `path` names, or to `out` when it is empty.
  TCliListOutput(const QString& path, const TCliListFormat& format, TCliStream& out,
                 const TLocaleText& texts = TLocaleText(),
                 TTemporaryNaming naming = TTemporaryNaming::UnnamedWhereAllowed);
  // The file written meanwhile, which a walk must leave out; none for standard output.
  std::optional<TFileId> Written() const;
  void Add(const TFileEntry& row);
  // The footer, the header's time made the time of the end in a file (as a list written whole
  // has it), and the file put in place: 0, or the error code of the first failure.
  int Finish();
  // Finish in two steps, so that the bytes can be signed before they are put in place: every
  // byte written (WrittenPath then holds them), and the file put in place.
  int Complete();
  int Commit() { return File.Commit(); }
  QString WrittenPath() const { return File.WrittenPath(); }
  // The file written, for a signing that reads its bytes back before putting it in place.
  TReplacingFile& Replacing() { return File; }
  // Whether the file is written beside its target, which keeps its old bytes until Commit: not
  // a device or a pipe written into.
  bool WritesBeside() const { return !Path.isEmpty() && File.Rewrites(); }

 private:
  void Send();

  const QString Path;
  const bool TimedHead;  // the checksum list's header, which says when it was written
  TCliListBytes Bytes;
  TCliStream& Out;
  TReplacingFile File;
  QByteArray Pending;
  qsizetype HeadSize = 0;
};

}  // namespace velk
