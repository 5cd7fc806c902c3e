#include "platform/mapped_file.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "platform/readable_file.h"

namespace velk {
namespace {

// Where the thread reading a mapping goes back to when a page of it has gone; set only while it
// reads, so a SIGBUS anywhere else is left to what handled it before.
thread_local sigjmp_buf* Recovery = nullptr;
struct sigaction PreviousBusAction;

void OnBusError(int signal, siginfo_t*, void*) {
  if (sigjmp_buf* const recovery = Recovery) {
    Recovery = nullptr;
    siglongjmp(*recovery, 1);
  }
  // A fault of some other code: the program ends as it would have without this handler.
  ::sigaction(SIGBUS, &PreviousBusAction, nullptr);
  ::raise(signal);
}

void InstallBusErrorHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &PreviousBusAction);
  });
}

}  // namespace

bool TMappedFile::Map(const TReadableFile& file, int64_t offset, size_t bytes) {
  Unmap();
  if (file.Fd < 0 || file.Stream || offset < 0 || bytes == 0) return false;
  InstallBusErrorHandler();
  static const int64_t page = ::sysconf(_SC_PAGESIZE);
  const int64_t first = offset / page * page;
  const size_t length = bytes + size_t(offset - first);
  void* const p = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, file.Fd, off_t(first));
  if (p == MAP_FAILED) return false;
  Pages = static_cast<uint8_t*>(p);
  Length = length;
  Bytes = Pages + (offset - first);
  return true;
}

void TMappedFile::Expect(size_t offset, size_t bytes, bool only) const {
  // The advice on the mapping changes only when the pace does: it takes the address space's lock.
  if (OnlyAsked.load(std::memory_order_relaxed) != only && OnlyAsked.exchange(only) != only)
    ::madvise(Pages, Length, only ? MADV_RANDOM : MADV_NORMAL);
  if (!only) return;
  static const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(Bytes + offset) / page * page;
  const uintptr_t end = reinterpret_cast<uintptr_t>(Bytes + offset + bytes);
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_WILLNEED);
}

void TMappedFile::Unmap() {
  if (Pages) ::munmap(Pages, Length);
  Pages = Bytes = nullptr;
  Length = 0;
  OnlyAsked.store(false, std::memory_order_relaxed);
}

bool ReadMappedGuarded(void (*read)(void* context), void* context) {
  // The jump leaves the handler with SIGBUS blocked, and a second fault while it is blocked
  // would end the program: unblocked after a jump, rather than asking for the mask at every call.
  sigjmp_buf recovery;
  if (sigsetjmp(recovery, 0) != 0) {
    sigset_t bus;
    ::sigemptyset(&bus);
    ::sigaddset(&bus, SIGBUS);
    ::pthread_sigmask(SIG_UNBLOCK, &bus, nullptr);
    return false;
  }
  Recovery = &recovery;
  // The compiler may move no read of the mapping outside the armed stretch.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  read(context);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Recovery = nullptr;
  return true;
}

}  // namespace velk
