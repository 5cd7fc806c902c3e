#include "lists/list_output.h"

#include "platform/native_path.h"

namespace velk {

TListOutput::TListOutput() : Bytes("\xEF\xBB\xBF") {}

void TListOutput::AddLine(const QString& line) {
  Bytes += NativeFromPath(line);
  Bytes += "\r\n";
}

}  // namespace velk
