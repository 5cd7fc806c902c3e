#pragma once
// The window reads the clipboard through this seam, and only when the clipboard says it has
// changed: every question asked of the clipboard on X11 and Wayland waits on the program that
// owns it, which may never answer. A reader gives what it read to its receiver, at once or
// later; tests read through a fake that counts the reads and stands in for the primary
// selection, which the offscreen platform lacks.

#include <QClipboard>
#include <QString>
#include <functional>
#include <memory>

#include "platform/local_url.h"

class QMimeData;

namespace velk {

// What one read takes from the clipboard or the primary selection.
struct TClipboardContent {
  QString Text;              // empty when no text is offered, or only the links of a list of them
  bool OffersFiles = false;  // a list of files naming a local one (also one too long to open)
  TLocalPaths Files;         // its local paths, in its order
  bool NoAnswer = false;     // the owner did not answer in time: nothing is known of its content
};

// The text and the files `data` offers.
TClipboardContent ClipboardContentOf(const QMimeData& data);

class TClipboardReader {
 public:
  using TReceiver = std::function<void(QClipboard::Mode, const TClipboardContent&)>;
  virtual ~TClipboardReader() = default;
  // Where the reads go, on the thread that asks for them.
  void SetReceiver(TReceiver receiver) { Receiver = std::move(receiver); }
  // Reads what `mode` holds now and gives it to the receiver. A read that a later Request for
  // the same mode overtakes is never given: the receiver sees no content older than it has.
  virtual void Request(QClipboard::Mode mode) = 0;

 protected:
  TReceiver Receiver;
};

// Reads through Qt, on the asking thread and at once: where Qt asks no other program (the
// offscreen platform), or where there is no other way (Wayland, whose clipboard only the
// focused window may read: Qt knows the formats without asking, and an owner that sends
// nothing holds the thread at most a second for each format read).
class TSystemClipboard : public TClipboardReader {
 public:
  void Request(QClipboard::Mode mode) override;
  virtual TClipboardContent Read(QClipboard::Mode mode);
};

// The reader for the platform the program runs on: on X11 one of its own that never makes the
// asking thread wait (ui/x11_clipboard.h).
std::unique_ptr<TClipboardReader> MakeClipboardReader();

}  // namespace velk
