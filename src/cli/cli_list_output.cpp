#include "cli/cli_list_output.h"

namespace velk {
namespace {

constexpr qsizetype kPendingBytes = qsizetype(1) << 20;

}  // namespace

TCliListOutput::TCliListOutput(const QString& path, const TCliListFormat& format, TCliStream& out,
                               const TLocaleText& texts, TTemporaryNaming naming)
    : Path(path), TimedHead(!format.Csv && !format.Gnu), Bytes(format, texts), Out(out) {
  if (!Path.isEmpty()) File.Open(Path, false, naming);
  Pending = Bytes.Head();
  HeadSize = Pending.size();
}

std::optional<TFileId> TCliListOutput::Written() const {
  TFileId id;
  if (Path.isEmpty() || !IdentifyFile(File.WrittenPath(), id)) return std::nullopt;
  return id;
}

void TCliListOutput::Add(const TFileEntry& row) {
  Bytes.AppendRow(Pending, row);
  if (Pending.size() >= kPendingBytes) Send();
}

int TCliListOutput::Finish() {
  const int error = Complete();
  return error != 0 || Path.isEmpty() ? error : File.Commit();
}

int TCliListOutput::Complete() {
  Pending += Bytes.Foot();
  Send();
  if (Path.isEmpty()) return 0;
  // What a device or pipe was sent cannot be taken back: its header keeps the time the writing
  // began, as standard output's does, so that its rows need not wait in memory for the end.
  if (TimedHead && File.Rewrites()) return File.Rewrite(HeadSize, Bytes.Head());
  return File.Write({});
}

void TCliListOutput::Send() {
  if (Path.isEmpty())
    Out.Write(Pending);
  else
    File.Write(Pending);
  Pending.clear();
}

}  // namespace velk
