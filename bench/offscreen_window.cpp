/*
 * Sets an offscreen Qt platform with the session bus disabled, and shows the window at 1000 by
 * 600.
 */
#include "offscreen_window.h"

#include <QByteArray>

#include "ui/frmmain.h"

namespace velk::bench {

void UseOffscreenPlatform() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void ShowBenchWindow(TfrmMain& window) {
  window.resize(1000, 600);
  window.show();
}

}  // namespace velk::bench
