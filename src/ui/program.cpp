#include "ui/program.h"

#include <QMessageBox>
#include <QScopeGuard>

#include "ui/frmmain.h"
#include "ui/velk_application.h"

namespace velk {

QString StandardErrorText(const QString& message) {
  return !message.isEmpty() && message.back() > u'.' ? message + u'.' : message;
}

int RunWindowProgram(int argc, char** argv) {
  TVelkApplication app(argc, argv);
  try {
    TfrmMain frmMain(app.DataArguments());
    app.OnException = [&frmMain](const QString& message) { frmMain.ApplicationEventsException(message); };
    const auto unhook = qScopeGuard([&app] { app.OnException = nullptr; });
    frmMain.ShowAndRun();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("VELK"), StandardErrorText(QString::fromUtf8(e.what())));
  } catch (...) {
    QMessageBox::critical(nullptr, QStringLiteral("VELK"), QString());
  }
  return 0;
}

}  // namespace velk
