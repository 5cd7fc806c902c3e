#pragma once
// The X selections read on a thread and an X connection of their own: an owner that never
// answers costs that thread a second of patience, and the window's thread nothing.

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/x11_selection.h"
#include "ui/clipboard_reader.h"

namespace velk {

// The text and the list of files `selection` ("CLIPBOARD" or "PRIMARY") holds, read through
// `x` with `patience` for each question; nothing when `abandoned` said so on a wake.
std::optional<TClipboardContent> ReadX11Selection(TX11Selection& x, const QByteArray& selection,
                                                  std::chrono::milliseconds patience,
                                                  const std::function<bool()>& abandoned = {});

// The text of a reply in one of the text forms; a null string for any other reply.
QString SelectionText(const TSelectionReply& reply);

class TX11Clipboard : public TClipboardReader {
 public:
  // `display` empty: the environment's DISPLAY, the one the window is on.
  explicit TX11Clipboard(const QByteArray& display = QByteArray(),
                         std::chrono::milliseconds patience = std::chrono::seconds(1));
  ~TX11Clipboard() override;
  void Request(QClipboard::Mode mode) override;

 private:
  void Run(std::chrono::milliseconds patience);
  void Deliver(int which, uint64_t request, const TClipboardContent& content);

  // Lives on the asking thread: the reading thread's results arrive through its event queue,
  // and those still queued when the reader goes are dropped with it.
  QObject Context;
  uint64_t Requests[2] = {0, 0};  // asked of each selection, on the asking thread
  // Made on the asking thread, where the toolkit made its own: the X authority library that
  // connecting reads from is not safe to use from two threads at once. Only the reading
  // thread asks through it; the asking thread only wakes it.
  TX11Selection Selection;
  std::mutex Lock;
  std::condition_variable Asked;
  bool Stopping = false;        // under Lock
  uint64_t Wanted[2] = {0, 0};  // under Lock: the newest request for each selection
  std::thread Reader;
};

}  // namespace velk
