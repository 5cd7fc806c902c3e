#pragma once
// Progress on the taskbar or dock button: the launcher-entry signal that KDE Plasma, Ubuntu
// Dock and Plank show. Without a session bus nothing happens.

#include <cstdint>

namespace velk {

class TTaskbarProgress {
 public:
  void SetMaximum(int32_t maximum);
  // Shows value / maximum; a value of 0 hides the bar.
  void SetValue(int32_t value);

 private:
  void Send(double progress, bool visible);
  int32_t Maximum = 0;
};

}  // namespace velk
