#pragma once
// The application object: it catches what escapes an event handler and hands it to the
// window's error handler, so an exception never unwinds through Qt's own code.

#include <QApplication>
#include <functional>

namespace velk {

class TVelkApplication : public QApplication {
 public:
  TVelkApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Called with the message of an exception that escaped an event; set by the window.
  std::function<void(const QString&)> OnException;
};

}  // namespace velk
