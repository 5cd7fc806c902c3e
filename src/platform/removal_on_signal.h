#pragma once
// Files that Ctrl+C, a SIGTERM or a hang-up remove before the process ends: a temporary file
// with a name must not outlive a run that was stopped.

#include <QByteArray>
#include <functional>

namespace velk {

// Installs the handler of SIGINT, SIGTERM and SIGHUP that removes the files marked by
// TRemovalOnSignal, then ends the process by the signal as it would have ended without it. A
// signal the process was started ignoring (nohup) stays ignored. Call it once, early in main.
void RemoveFilesOnEndingSignals();

// One file removed by an ending signal while it has the name it was made with. Making it and
// marking it, and renaming or removing it and unmarking it, are each one step to the handler:
// it never removes a file put in place, and a file made is never left unmarked. Without the
// handler installed, or with every mark in use (more files at once than a process writes),
// the steps are only the calls they wrap.
class TRemovalOnSignal {
 public:
  TRemovalOnSignal() = default;
  TRemovalOnSignal(const TRemovalOnSignal&) = delete;
  TRemovalOnSignal& operator=(const TRemovalOnSignal&) = delete;
  ~TRemovalOnSignal();

  // `make` creates the file `path` names: 0, or the error number (the file is then not marked).
  int Make(const QByteArray& path, const std::function<int()>& make);
  // `end` renames or removes the file, which is no longer marked after it; when it fails (an
  // error number) the file stays marked. EINTR, without calling `end`, when a signal is
  // removing the file already: the process is ending.
  int End(const std::function<int()>& end);
  // Exchanges the files two marks stand for.
  void Swap(TRemovalOnSignal& other) noexcept;

 private:
  int Mark = -1;  // the mark held, or -1
};

}  // namespace velk
