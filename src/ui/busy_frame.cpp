/*
 * Enter sets the wait cursor and Busy; Leave clears Busy, refreshes the status bar and command
 * states, then restores the cursor.
 */
#include "ui/busy_frame.h"

#include <QGuiApplication>

#include "ui/frmmain.h"

namespace velk {

void TBusyFrame::Enter(TfrmMain& window) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  window.Busy = true;
}

void TBusyFrame::Leave(TfrmMain& window) {
  window.Busy = false;
  window.UpdateStatusBar();
  window.UpdateCommandStates();
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace velk
