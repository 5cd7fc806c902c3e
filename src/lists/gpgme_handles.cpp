/*
 * Sets gpgme up and wraps bytes for it: StartGpgme initializes the library once per process, and
 * the two DataOf overloads make a gpgme data object over bytes in memory or over a reading
 * callback.
 */
#include "lists/gpgme_handles.h"

#include <errno.h>

#include <mutex>

namespace velk {

void StartGpgme() {
  static std::once_flag started;
  // call_once runs the version check exactly once even when several threads come here at the same
  // time.
  std::call_once(started, [] { gpgme_check_version(nullptr); });
}

bool DataOf(QByteArrayView bytes, TData& data) {
  // The final 0 tells gpgme not to copy, so bytes must outlive data.
  return gpgme_data_new_from_mem(&data.Data, bytes.data(), size_t(bytes.size()), 0) == 0;
}

bool DataOf(const TBytesSource& source, TData& data) {
  static gpgme_data_cbs callbacks = {
      [](void* handle, void* buffer, size_t size) -> ssize_t {
        const int64_t n = (*static_cast<const TBytesSource*>(handle))(static_cast<uint8_t*>(buffer), size);
        if (n >= 0) return ssize_t(n);
        // A negative count from the source is an error number, handed to gpgme through errno with
        // -1.
        errno = int(-n);
        return -1;
      },
      nullptr, nullptr, nullptr};
  // source itself is the callback's handle, so it must outlive data.
  return gpgme_data_new_from_cbs(&data.Data, &callbacks, const_cast<TBytesSource*>(&source)) == 0;
}

QString GpgmeText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace velk
