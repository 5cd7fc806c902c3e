#include "ui/clipboard_reader.h"

#include <QGuiApplication>
#include <QMimeData>

#include "platform/clipboard_files.h"

namespace velk {

TClipboardContent TSystemClipboard::Read(QClipboard::Mode mode) {
  TClipboardContent content;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  if (!data) return content;
  if (data->hasText()) content.Text = data->text();
  content.OffersFiles = ClipboardHasFiles(*data);
  if (content.OffersFiles) content.Files = ClipboardFilePaths(*data);
  return content;
}

}  // namespace velk
