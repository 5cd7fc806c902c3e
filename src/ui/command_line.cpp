/*
 * Splits off a leading /cfg, matched in any ASCII case, and the settings path after it; the rest
 * are data arguments.
 */
#include "ui/command_line.h"

#include "core/text_compare.h"
#include "platform/path_join.h"

namespace velk {

TCommandLine ParseCommandLine(const QStringList& arguments, const QString& startFolder) {
  TCommandLine result;
  if (!arguments.isEmpty() && SameTextAsciiCI(arguments.first(), QStringLiteral("/cfg"))) {
    if (arguments.size() >= 2) result.ConfigPath = AbsolutePath(arguments[1], startFolder);
    // A lone /cfg yields no path and no data.
    result.DataArguments = arguments.mid(2);
  } else {
    result.DataArguments = arguments;
  }
  return result;
}

}  // namespace velk
