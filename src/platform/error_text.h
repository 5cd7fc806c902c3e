#pragma once
// The system's own text for an error code, in the user's language.

#include <QString>

namespace velk {

// Codes of VELK's own, above every system code, for what the system has no fitting words for.
enum TVelkErrorCode : int {
  veInvalidFileName = 0x10000,  // a name holding a zero character names no file
  veNamedPipe,                  // files VELK never reads: they hold no contents to hash, and
  veSocket,                     // a pipe or a terminal would block the run forever
  veCharacterDevice,
  veFileChanged,  // size or time of a file changed while it was read
};

// The message with surrounding blanks and line ends removed; "Error code: N" for a code
// the system has no message for.
QString ErrorText(int code);

}  // namespace velk
