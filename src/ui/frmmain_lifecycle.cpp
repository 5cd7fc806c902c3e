// Start-up, the command line, closing, and the one place errors end up.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ui/command_line.h"
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (Shown) return;
  Shown = true;
  Guard([this] { FormShow(); });
}

void TfrmMain::FormShow() {
  // The settings file and the clipboard digest are read here once they exist.
  const TCommandLine commandLine = ParseCommandLine(Arguments);
  if (commandLine.ConfigPath) ConfigPath = *commandLine.ConfigPath;
  if (!commandLine.DataArguments.isEmpty()) {
    if (!LoadChecksumList(commandLine.DataArguments.first(), false)) {
      PrepareRun();
      for (const QString& path : commandLine.DataArguments) AddPath(path);
      StartRun();
    }
  }
  // A restored position that lies off every screen is moved onto one.
  if (!QGuiApplication::screenAt(frameGeometry().center())) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().topLeft());
  }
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
  // The close is never refused. Workers stop at their next chance; their pending calls are
  // served until every one has ended, so none is left blocked and no row they write is freed.
  ClosingFlag = true;
  DrainWorkers(RunningWorkers);
}

void TfrmMain::miExitClick() { close(); }

void TfrmMain::ApplicationEventsException(const QString& message) {
  if (TerminatedByError) return;
  TerminatedByError = true;
  Dialogs->ShowError(this, windowTitle(), message);
  // The program ends without the close steps, as after any failure it cannot go on from.
  ClosingFlag = true;
  QCoreApplication::exit(0);
}

}  // namespace velk
