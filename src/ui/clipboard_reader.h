#pragma once
// The window reads the clipboard through this seam, and only when the clipboard says it has
// changed: on X11 and Wayland every question asked of it waits on the program that owns it,
// which may not answer for seconds. Tests read through a fake that counts the reads and stands
// in for the primary selection, which the offscreen platform lacks.

#include <QClipboard>
#include <QString>

#include "platform/local_url.h"

namespace velk {

// What one read takes from the clipboard or the primary selection.
struct TClipboardContent {
  QString Text;              // empty when no text is offered
  bool OffersFiles = false;  // a list of files, whatever it holds
  TLocalPaths Files;         // its local paths, in its order
};

class TClipboardReader {
 public:
  virtual ~TClipboardReader() = default;
  virtual TClipboardContent Read(QClipboard::Mode mode) = 0;
};

class TSystemClipboard : public TClipboardReader {
 public:
  TClipboardContent Read(QClipboard::Mode mode) override;
};

}  // namespace velk
