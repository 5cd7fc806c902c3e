#pragma once
// The main window as the window benchmarks drive it: offscreen, without the session bus.

namespace velk {
class TfrmMain;
}

namespace velk::bench {

// Call before the QApplication is made.
void UseOffscreenPlatform();

// Shows `window` at the size every window benchmark measures.
void ShowBenchWindow(TfrmMain& window);

}  // namespace velk::bench
