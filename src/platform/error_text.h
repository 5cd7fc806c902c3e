#pragma once
// The system's own text for an error code, in the user's language.

#include <QString>

namespace velk {

// The message with surrounding blanks and line ends removed; "Error code: N" for a code
// the system has no message for.
QString ErrorText(int code);

}  // namespace velk
