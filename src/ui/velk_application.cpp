#include "ui/velk_application.h"

namespace velk {

TVelkApplication::TVelkApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("VELK"));
  setApplicationDisplayName(QStringLiteral("VELK"));
  setDesktopFileName(QStringLiteral("velk"));
}

bool TVelkApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (OnException) OnException(QString::fromUtf8(e.what()));
  } catch (...) {
    if (OnException) OnException(QString());
  }
  return false;
}

}  // namespace velk
