#pragma once
// The width of the terminal a line is drawn on, and word that it changed.

#include <cstdio>

namespace velk {

// The columns of the terminal `file` writes to; 0 when it is no terminal or does not say.
int TerminalColumns(FILE* file);

// Installs, once, a handler of SIGWINCH that only raises a flag: the drawing thread reads it at
// its next draw, as nothing more may run in a handler. The calls it interrupts are restarted.
void WatchTerminalResizes();

// Whether the terminal was resized since the last call; lowers the flag.
bool TerminalResized();

}  // namespace velk
