#include "cli/cli_list_output.h"

namespace velk {
namespace {

constexpr qsizetype kPendingBytes = qsizetype(1) << 20;

}  // namespace

TCliListOutput::TCliListOutput(const QString& path, const TCliListFormat& format, TCliStream& out,
                               const TLocaleText& texts)
    : Path(path), TimedHead(!format.Csv && !format.Gnu), Bytes(format, texts), Out(out) {
  // What a device or pipe was sent cannot be taken back to put the time of the end in.
  if (!Path.isEmpty() && File.Open(Path) == 0) HoldsAll = TimedHead && !File.Rewrites();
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
  if (!HoldsAll && Pending.size() >= kPendingBytes) Send();
}

int TCliListOutput::Finish() {
  Pending += Bytes.Foot();
  if (HoldsAll) Pending.replace(0, HeadSize, Bytes.Head());
  Send();
  if (Path.isEmpty()) return 0;
  if (TimedHead && !HoldsAll) File.Rewrite(HeadSize, Bytes.Head());
  return File.Commit();
}

void TCliListOutput::Send() {
  if (Path.isEmpty())
    Out.Write(Pending);
  else
    File.Write(Pending);
  Pending.clear();
}

}  // namespace velk
