#include "platform/mapped_file.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

bool TMappedFile::Map(const TReadableFile& file, int64_t bytes) {
  Unmap();
  if (file.Fd < 0 || file.Stream || bytes <= 0) return false;
  InstallBusErrorHandler();
  void* const p = ::mmap(nullptr, size_t(bytes), PROT_READ, MAP_SHARED, file.Fd, 0);
  if (p == MAP_FAILED) return false;
  Bytes = static_cast<uint8_t*>(p);
  Length = size_t(bytes);
  return true;
}

void TMappedFile::Populate(int64_t offset, size_t size) const {
  static const size_t page = size_t(::sysconf(_SC_PAGESIZE));
  const size_t begin = size_t(offset) / page * page;
  if (begin >= Length) return;
  ::madvise(Bytes + begin, std::min(Length - begin, size + (size_t(offset) - begin)), MADV_POPULATE_READ);
}

void TMappedFile::Unmap() {
  if (Bytes) ::munmap(Bytes, Length);
  Bytes = nullptr;
  Length = 0;
}

bool ReadMappedGuarded(void (*read)(void* context), void* context) {
  // The signal mask is saved and restored: the jump leaves the handler with SIGBUS blocked.
  sigjmp_buf recovery;
  if (sigsetjmp(recovery, 1) != 0) return false;
  Recovery = &recovery;
  // The compiler may move no read of the mapping outside the armed stretch.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  read(context);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Recovery = nullptr;
  return true;
}

}  // namespace velk
