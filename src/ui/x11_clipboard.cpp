#include "ui/x11_clipboard.h"

#include <QMimeData>
#include <system_error>

namespace velk {
namespace {

// In the order they are preferred; the first form offered is the one asked for, as Qt takes a
// file list before the other.
const char* const kFileForms[] = {"text/uri-list", "x-special/gnome-copied-files"};
const char* const kTextForms[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "text/plain"};

int SelectionIndex(QClipboard::Mode mode) { return mode == QClipboard::Selection ? 1 : 0; }

}  // namespace

QString SelectionText(const TSelectionReply& reply) {
  if (reply.Outcome != TSelectionOutcome::soAnswered || reply.Format != 8) return QString();
  // STRING is Latin-1 by its definition; the others are UTF-8, whose bad bytes become U+FFFD.
  if (reply.Type == "STRING") return QString::fromLatin1(reply.Data);
  if (reply.Type == "UTF8_STRING" || reply.Type.startsWith("text/plain")) return QString::fromUtf8(reply.Data);
  return QString();
}

std::optional<TClipboardContent> ReadX11Selection(TX11Selection& x, const QByteArray& selection,
                                                  std::chrono::milliseconds patience,
                                                  const std::function<bool()>& abandoned) {
  bool noAnswer = false;
  bool gaveUp = false;
  const auto ask = [&](const QByteArray& form) {
    TSelectionReply reply = x.Convert(selection, form, patience, abandoned);
    gaveUp |= reply.Outcome == TSelectionOutcome::soAbandoned;
    noAnswer |= reply.Outcome == TSelectionOutcome::soNoAnswer || reply.Outcome == TSelectionOutcome::soNoDisplay;
    return reply;
  };
  const TSelectionReply targets = ask("TARGETS");
  if (gaveUp) return std::nullopt;
  TClipboardContent empty;
  empty.NoAnswer = noAnswer;
  if (noAnswer || targets.Outcome == TSelectionOutcome::soNoOwner) return empty;

  QList<QByteArray> offered = x.TargetNames(targets);
  // An owner that names no forms is asked for text all the same, as Qt asks it.
  if (offered.isEmpty()) offered = {"UTF8_STRING", "STRING"};
  QMimeData data;
  for (const char* form : kFileForms) {
    if (!offered.contains(form)) continue;
    const TSelectionReply files = ask(form);
    // Offered but not given is a file list of no files, as Qt reads it.
    data.setData(QString::fromLatin1(form), files.Format == 8 ? files.Data : QByteArray());
    break;
  }
  for (const char* form : kTextForms) {
    if (gaveUp || noAnswer || !offered.contains(form)) continue;
    const QString text = SelectionText(ask(form));
    if (text.isNull()) continue;  // refused, or given in another form than asked: the next one
    data.setText(text);
    break;
  }
  if (gaveUp) return std::nullopt;
  TClipboardContent content = ClipboardContentOf(data);
  content.NoAnswer = noAnswer;
  return content;
}

TX11Clipboard::TX11Clipboard(const QByteArray& display, std::chrono::milliseconds patience) : Selection(display) {
  try {
    Reader = std::thread([this, patience] { Run(patience); });
  } catch (const std::system_error&) {
    // No thread to read on: each request is answered at once with nothing known.
  }
}

TX11Clipboard::~TX11Clipboard() {
  if (!Reader.joinable()) return;
  {
    const std::lock_guard lock(Lock);
    Stopping = true;
  }
  Selection.Wake();
  Asked.notify_one();
  Reader.join();
}

void TX11Clipboard::Request(QClipboard::Mode mode) {
  const int which = SelectionIndex(mode);
  const uint64_t request = ++Requests[which];
  if (!Reader.joinable()) {
    TClipboardContent unknown;
    unknown.NoAnswer = true;
    if (Receiver) Receiver(mode, unknown);
    return;
  }
  {
    const std::lock_guard lock(Lock);
    Wanted[which] = request;
  }
  Selection.Wake();  // a read in progress for this selection is given up
  Asked.notify_one();
}

void TX11Clipboard::Run(std::chrono::milliseconds patience) {
  uint64_t taken[2] = {0, 0};
  for (;;) {
    int which = 0;
    uint64_t request = 0;
    {
      std::unique_lock lock(Lock);
      Asked.wait(lock, [&] { return Stopping || Wanted[0] != taken[0] || Wanted[1] != taken[1]; });
      if (Stopping) return;
      which = Wanted[0] != taken[0] ? 0 : 1;
      request = taken[which] = Wanted[which];
    }
    const auto abandoned = [&] {
      const std::lock_guard lock(Lock);
      return Stopping || Wanted[which] != request;
    };
    std::optional<TClipboardContent> content =
        ReadX11Selection(Selection, which == 1 ? "PRIMARY" : "CLIPBOARD", patience, abandoned);
    if (!content) continue;
    QMetaObject::invokeMethod(
        &Context, [this, which, request, read = std::move(*content)] { Deliver(which, request, read); },
        Qt::QueuedConnection);
  }
}

void TX11Clipboard::Deliver(int which, uint64_t request, const TClipboardContent& content) {
  // A read the thread finished before it saw a newer request is as old as the one it overtook.
  if (request != Requests[which] || !Receiver) return;
  Receiver(which == 1 ? QClipboard::Selection : QClipboard::Clipboard, content);
}

}  // namespace velk
