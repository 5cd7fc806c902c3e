#pragma once
// The frame around a command that works on many rows: the wait cursor and Busy while it runs
// (so selection changes do not rewrite the status bar row by row), then the status bar and the
// command states brought up to date once, and the cursor restored.

namespace velk {

class TfrmMain;

class TBusyFrame {
 public:
  explicit TBusyFrame(TfrmMain& window) : Window(window) { Enter(window); }
  ~TBusyFrame() { Leave(Window); }
  TBusyFrame(const TBusyFrame&) = delete;
  TBusyFrame& operator=(const TBusyFrame&) = delete;

  // A run outlives the command that starts it (it ends when its last worker does): its frame
  // is entered and left by hand.
  static void Enter(TfrmMain& window);
  static void Leave(TfrmMain& window);

 private:
  TfrmMain& Window;
};

}  // namespace velk
