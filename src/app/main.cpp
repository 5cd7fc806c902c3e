// velk: the window program.
#include <QMessageBox>

#include "platform/native_path.h"
#include "ui/frmmain.h"
#include "ui/velk_application.h"

namespace {

// The standard error box's text: the message, with a full stop when it lacks one.
QString BoxText(const QString& message) {
  return !message.isEmpty() && message.back() > u'.' ? message + u'.' : message;
}

}  // namespace

int main(int argc, char** argv) {
  velk::TVelkApplication app(argc, argv);
  // Decoded here rather than by Qt, so names that are not valid UTF-8 keep their bytes.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(velk::PathFromNative(argv[i]));
  try {
    velk::TfrmMain frmMain(arguments);
    app.OnException = [&frmMain](const QString& message) { frmMain.ApplicationEventsException(message); };
    frmMain.show();
    app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("VELK"), BoxText(QString::fromUtf8(e.what())));
  }
  return 0;
}
