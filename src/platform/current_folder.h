#pragma once
// The folder the process was started in, which it never leaves: names given on a command line
// are relative to it. Names are converted as file names are, so a folder whose name is no
// valid UTF-8 still works.

#include <QString>

namespace velk {

// The current folder; empty when it cannot be found out.
QString CurrentFolder();

}  // namespace velk
