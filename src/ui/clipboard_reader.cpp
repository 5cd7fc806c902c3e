#include "ui/clipboard_reader.h"

#include <QGuiApplication>
#include <QMimeData>

#include "platform/clipboard_files.h"
#include "ui/x11_clipboard.h"

namespace velk {

TClipboardContent ClipboardContentOf(const QMimeData& data) {
  TClipboardContent content;
  if (data.hasText()) content.Text = data.text();
  if (!ClipboardHasFiles(data)) return content;
  content.Files = ClipboardFilePaths(data);
  // A list of web links names no file to add: the text beside it may be a digest to paste,
  // unless it is the links themselves.
  content.OffersFiles = !content.Files.Paths.isEmpty() || !content.Files.TooLong.isEmpty();
  if (!content.OffersFiles && TextIsClipboardUrls(data)) content.Text.clear();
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
