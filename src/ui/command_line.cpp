#include "ui/command_line.h"

#include "core/text_compare.h"

namespace velk {

TCommandLine ParseCommandLine(const QStringList& arguments) {
  TCommandLine result;
  if (!arguments.isEmpty() && SameTextAsciiCI(arguments.first(), QStringLiteral("/cfg"))) {
    if (arguments.size() >= 2) result.ConfigPath = arguments[1];
    result.DataArguments = arguments.mid(2);
  } else {
    result.DataArguments = arguments;
  }
  return result;
}

}  // namespace velk
