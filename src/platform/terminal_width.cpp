/*
 * Asks the kernel for a terminal's columns, and turns SIGWINCH into a flag that the handler raises
 * and TerminalResized reads and lowers; no resize is seen before WatchTerminalResizes has run.
 */
#include "platform/terminal_width.h"

#include <signal.h>
#include <sys/ioctl.h>

#include <atomic>
#include <mutex>

namespace velk {
namespace {

// Lock-free, so the handler may set it.
std::atomic<bool> Resized{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnResize(int) { Resized.store(true, std::memory_order_relaxed); }

}  // namespace

int TerminalColumns(FILE* file) {
  winsize size = {};
  if (::ioctl(fileno(file), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void WatchTerminalResizes() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction action = {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &action, nullptr);
  });
}

// The exchange reads and lowers the flag in one step, so a resize that lands between a read and a
// lowering is not lost.
bool TerminalResized() { return Resized.exchange(false, std::memory_order_relaxed); }

}  // namespace velk
