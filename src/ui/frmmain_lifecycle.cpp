// Start-up, the command line, closing, and the one place errors end up.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/program_files.h"
#include "ui/command_line.h"
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (Shown) return;
  Shown = true;
  Guard([this] { FormShow(); });
}

namespace {

// The screen the frame overlaps most, or the primary one when it overlaps none.
const QScreen* NearestScreen(const QRect& frame) {
  const QScreen* best = QGuiApplication::primaryScreen();
  qint64 bestArea = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect overlap = screen->availableGeometry().intersected(frame);
    const qint64 area = qint64(overlap.width()) * overlap.height();
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace

QRect FittedFrame(const QRect& frame, const QRect& available) {
  const int width = std::min(frame.width(), available.width());
  const int height = std::min(frame.height(), available.height());
  const int left = std::max(available.left(), std::min(frame.left(), available.right() + 1 - width));
  const int top = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - height));
  return {left, top, width, height};
}

void TfrmMain::FormShow() {
  const TCommandLine commandLine = ParseCommandLine(Arguments);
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
    // At a large scale the design size can exceed the screen: the window is made smaller too.
    if (const QScreen* screen = NearestScreen(frameGeometry())) {
      const QRect frame = frameGeometry();
      const QRect fitted = FittedFrame(frame, screen->availableGeometry());
      if (fitted.size() != frame.size()) resize(size() - (frame.size() - fitted.size()));
      move(fitted.topLeft());
    }
  }
  RefreshClipboardDigest();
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
  StopFlag = true;
  hide();
  DrainWorkers(*this);
  // Only once no worker runs: the settings are the program's last write.
  SaveSettings();
}

void TfrmMain::miExitClick() { close(); }

void TfrmMain::ApplicationEventsException(const QString& message) {
  if (TerminatedByError) return;
  TerminatedByError = true;
  Dialogs->ShowError(this, windowTitle(), message);
  // The program ends without the close steps, as after any failure it cannot go on from.
  ClosingFlag = true;
  StopFlag = true;
  QCoreApplication::exit(0);
}

}  // namespace velk
