#pragma once
// The application object: it catches what escapes an event handler and hands it to the
// window's error handler, so an exception never unwinds through Qt's own code.

#include <QApplication>
#include <QStringList>
#include <functional>

namespace velk {

// Qt is given the program name alone: every other argument is VELK's, even one that reads
// like a Qt option ("-reverse", "-style"), since it may name a file. Held in a base class so
// that it exists before QApplication, which keeps a reference to the count.
struct TQtArguments {
  TQtArguments(int argc, char** argv);
  int Count = 1;
  char* Values[2];
};

class TVelkApplication : private TQtArguments, public QApplication {
 public:
  TVelkApplication(int argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // The arguments after the program name, decoded here rather than by Qt so that names that
  // are not valid UTF-8 keep their bytes.
  const QStringList& DataArguments() const { return Arguments; }

  // Called with the message of an exception that escaped an event; set by the window.
  std::function<void(const QString&)> OnException;

 private:
  QStringList Arguments;
};

}  // namespace velk
