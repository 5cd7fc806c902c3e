#include "lists/list_output.h"

#include <algorithm>

#include "platform/native_path.h"

namespace velk {

TListOutput::TListOutput() : Bytes("\xEF\xBB\xBF") {}

void TListOutput::AddLine(const QString& line) {
  // Only surrogates can be escaped bytes; Qt's encoder is much faster for everything else.
  const bool surrogates = std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.isSurrogate(); });
  Bytes += surrogates ? NativeFromPath(line) : line.toUtf8();
  Bytes += "\r\n";
}

}  // namespace velk
