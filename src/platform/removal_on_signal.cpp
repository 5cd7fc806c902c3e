#include "platform/removal_on_signal.h"

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace velk {
namespace {

// A mark is Free; Busy while its owner makes, renames or removes the file (with the ending
// signals blocked on that thread, so the handler waits for it on another); Armed while the file
// is there to remove; Claimed once the handler has taken it, and then never given out again.
enum TMarkState : int { msFree, msBusy, msArmed, msClaimed };

// The only state the handler needs: a fixed room of paths, prepared before they are marked, as
// the handler may not allocate. A process writes one or two such files at a time.
struct TMark {
  std::atomic<int> State{msFree};
  char Path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use lock-free atomics");
static_assert(std::atomic<bool>::is_always_lock_free, "the handler may only use lock-free atomics");

constexpr int kMarks = 8;
TMark Marks[kMarks];
std::atomic<bool> Ending{false};  // a handler has begun: the process is ending
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls: unlink of the paths prepared, then the signal again with its
// default action.
void OnEndingSignal(int signal) {
  // A second signal on another thread leaves the ending to the first.
  if (Ending.exchange(true)) return;
  for (TMark& mark : Marks) {
    for (;;) {
      int state = mark.State.load(std::memory_order_acquire);
      if (state == msBusy) continue;  // one system call on a thread that does not take the signal
      if (mark.State.compare_exchange_strong(state, msClaimed, std::memory_order_acq_rel)) {
        if (state == msArmed) ::unlink(mark.Path);
        break;
      }
    }
  }
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  // Blocked while the handler runs: delivered, with the default action, as it returns.
  ::raise(signal);
}

sigset_t EndingSignals() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int signal : kEndingSignals) ::sigaddset(&set, signal);
  return set;
}

// The ending signals held back on this thread for one step on a mark, so the handler never runs
// in the middle of it here (it would wait for it for ever).
class TEndingSignalsBlocked {
 public:
  TEndingSignalsBlocked() {
    const sigset_t set = EndingSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, &Previous);
  }
  ~TEndingSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &Previous, nullptr); }
  TEndingSignalsBlocked(const TEndingSignalsBlocked&) = delete;
  TEndingSignalsBlocked& operator=(const TEndingSignalsBlocked&) = delete;

 private:
  sigset_t Previous;
};

}  // namespace

void RemoveFilesOnEndingSignals() {
  struct sigaction action = {};
  action.sa_handler = OnEndingSignal;
  action.sa_mask = EndingSignals();
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndingSignals) {
    struct sigaction current = {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
      ::sigaction(signal, &action, nullptr);
  }
}

TRemovalOnSignal::~TRemovalOnSignal() {
  // The file stays where its owner left it, no longer this object's to remove.
  if (Mark < 0) return;
  int armed = msArmed;
  Marks[Mark].State.compare_exchange_strong(armed, msFree, std::memory_order_acq_rel);
}

int TRemovalOnSignal::Make(const QByteArray& path, const std::function<int()>& make) {
  if (Mark >= 0 || path.size() >= PATH_MAX) return make();  // one file a mark; a path too long fails anyway
  TEndingSignalsBlocked blocked;
  int taken = -1;
  for (int i = 0; i < kMarks && taken < 0; ++i) {
    int state = msFree;
    if (Marks[i].State.compare_exchange_strong(state, msBusy, std::memory_order_acq_rel))
      taken = i;
    else if (state == msClaimed)
      return EINTR;  // the process is ending: nothing more is made
  }
  if (taken < 0) return make();
  TMark& mark = Marks[taken];
  ::memcpy(mark.Path, path.constData(), size_t(path.size()) + 1);
  const int error = make();
  mark.State.store(error == 0 ? msArmed : msFree, std::memory_order_release);
  if (error == 0) Mark = taken;
  return error;
}

int TRemovalOnSignal::End(const std::function<int()>& end) {
  if (Mark < 0) return end();
  TEndingSignalsBlocked blocked;
  TMark& mark = Marks[Mark];
  int state = msArmed;
  if (!mark.State.compare_exchange_strong(state, msBusy, std::memory_order_acq_rel)) return EINTR;
  const int error = end();
  mark.State.store(error == 0 ? msFree : msArmed, std::memory_order_release);
  if (error == 0) Mark = -1;
  return error;
}

void TRemovalOnSignal::Swap(TRemovalOnSignal& other) noexcept { std::swap(Mark, other.Mark); }

}  // namespace velk
