/*
 * Builds the Qt application from the program name alone, keeps the other arguments as paths
 * decoded from the native encoding, and catches exceptions thrown during event delivery to pass
 * their message to OnException.
 */
#include "ui/velk_application.h"

#include "platform/native_path.h"

namespace velk {

TQtArguments::TQtArguments(int argc, char** argv) : Values{argc > 0 ? argv[0] : nullptr, nullptr} {
  static char fallbackName[] = "velk";  // a program started with no argument list at all
  // Values[1] stays null, ending the list as argv's own end would.
  if (!Values[0]) Values[0] = fallbackName;
}

TVelkApplication::TVelkApplication(int argc, char** argv) : TQtArguments(argc, argv), QApplication(Count, Values) {
  for (int i = 1; i < argc; ++i) Arguments.append(PathFromNative(argv[i]));
  setApplicationName(QStringLiteral("VELK"));
  setDesktopFileName(QStringLiteral(VELK_APP_ID));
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
