// Start-up, the command line, closing, and the one place errors end up.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "core/settings_fields.h"
#include "platform/current_folder.h"
#include "platform/program_files.h"
#include "ui/frame_watch.h"
#include "ui/frmmain.h"
#include "ui/program.h"

namespace velk {

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (Shown) return;
  Shown = true;
  Guard([this] { FormShow(); });
}

void TfrmMain::FormShow() {
  const TCommandLine commandLine = ParseCommandLine(Arguments, CurrentFolder());
  QString error;
  ConfigPath = DefaultConfigPath(error);
  if (!error.isEmpty()) throw TVelkError(error);
  if (commandLine.ConfigPath) ConfigPath = *commandLine.ConfigPath;
  LoadSettings();
  if (!commandLine.DataArguments.isEmpty()) {
    if (!LoadChecksumList(commandLine.DataArguments.first(), false)) {
      PrepareRun();
      AddPathsAndRun(commandLine.DataArguments);
    }
  }
  if (!isMaximized()) {
    // The frame is placed now with the extents known so far, and again once a window manager
    // has put its frame around the window: its title bar lies above the client area.
    const QRect stored(pos(), size());
    QWindow* handle = windowHandle();
    const std::optional<QMargins> extents = handle ? KnownFrameExtents(*handle) : std::nullopt;
    PlaceFrameOnScreen(stored, extents.value_or(QMargins()));
    if (handle && !extents) {
      WhenFramed(*handle, [this, stored](const QMargins& extents) {
        Guard([&] {
          if (!isMaximized()) PlaceFrameOnScreen(stored, extents);
        });
      });
    }
  }
  RefreshClipboardDigest();
}

void TfrmMain::PlaceFrameOnScreen(const QRect& stored, const QMargins& extents) {
  // A stored frame may lie partly or wholly off the screens (a monitor that is gone), and at a
  // large scale the design size can exceed the screen: the window is moved onto the nearest
  // screen and made smaller where it must be.
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
  setGeometry(PlacedClientArea(stored, extents, areas));
}

void TfrmMain::ShowAndRun() {
  show();
  // No loop runs yet during the first show, so the error handler's exit request is lost;
  // the error has ended the program all the same.
  if (!TerminatedByError) QCoreApplication::exec();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  Guard([this] { FormClose(); });
  event->accept();
}

void TfrmMain::FormClose() {
  // The close is never refused, and the window goes at once: on slow storage a worker may
  // finish its piece seconds later. Workers stop at their next chance; their pending calls are
  // served until every one has ended, so none is left blocked and no row they write is freed.
  ClosingFlag = true;
  ForgetSignatureCheck();
  WorkerRun.Stop();
  hide();
  WorkerRun.Drain();
  // Only once no worker runs: the settings are the program's last write.
  SaveSettings();
}

void TfrmMain::miExitClick() { close(); }

bool TfrmMain::Terminated() const { return TerminatedByError; }

void TfrmMain::ApplicationEventsException(const QString& message) {
  if (TerminatedByError) return;
  TerminatedByError = true;
  Dialogs->ShowError(this, windowTitle(), message);
  // The program ends without the close steps, as after any failure it cannot go on from.
  ClosingFlag = true;
  WorkerRun.Stop();
  QCoreApplication::exit(0);
}

}  // namespace velk
