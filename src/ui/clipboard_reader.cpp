#include "ui/clipboard_reader.h"

#include <QGuiApplication>
#include <QMimeData>

#include "platform/clipboard_files.h"
#include "ui/x11_clipboard.h"

namespace velk {

TClipboardContent ClipboardContentOf(const QMimeData& data) {
  TClipboardContent content;
  if (data.hasText()) content.Text = data.text();
  content.OffersFiles = ClipboardHasFiles(data);
  if (content.OffersFiles) content.Files = ClipboardFilePaths(data);
  return content;
}

void TSystemClipboard::Request(QClipboard::Mode mode) {
  const TClipboardContent content = Read(mode);
  if (Receiver) Receiver(mode, content);
}

TClipboardContent TSystemClipboard::Read(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  return data ? ClipboardContentOf(*data) : TClipboardContent();
}

std::unique_ptr<TClipboardReader> MakeClipboardReader() {
  // Qt's X11 platform asks the owner on the main thread and waits up to 5 s for each answer.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) return std::make_unique<TX11Clipboard>();
  return std::make_unique<TSystemClipboard>();
}

}  // namespace velk
