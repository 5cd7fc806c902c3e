#include "window_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lists/list_writer.h"

namespace velk::test {

// As Qt's dialog does: a name without a dot gets the chosen type's extension, and an existing
// file is asked about under the name that is returned.
bool TFakeDialogs::SaveFile(QWidget*, TSaveRequest& request) {
  LastSaveRequest = request;
  if (!SaveAnswer) return false;
  QString name = SaveAnswer->FileName;
  // A SUMS name typed chooses the GNU list, which takes no extension.
  const int type = request.GnuOffered && IsSumsName(name) ? stGnu : SaveAnswer->FilterIndex;
  if (!QFileInfo(name).fileName().contains(u'.') && type != stGnu)
    name += type == stCsv ? QStringLiteral(".csv") : request.ListExtension;
  if (QFileInfo::exists(name)) ReplaceQuestions.append(name);
  request.FileName = name;
  request.FilterIndex = type;
  return true;
}

QString SystemFixedFace() { return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family(); }

QString FreshSettingsPath() {
  static QTemporaryDir folder;
  static int count = 0;
  return folder.filePath(QStringLiteral("velk%1.cfg").arg(++count));
}

TTestWindow MakeWindow(const QStringList& arguments) {
  auto dialogs = std::make_unique<TFakeDialogs>();
  TFakeDialogs* fake = dialogs.get();
  auto shell = std::make_unique<TRecordingShell>();
  TRecordingShell* recording = shell.get();
  // Settings go to a file of the test's own, never beside the test program, where they would
  // carry one test's options into the next.
  QStringList line = arguments;
  if (line.value(0).compare(u"/cfg", Qt::CaseInsensitive) != 0) line = QStringList{u"/cfg"_qs, FreshSettingsPath()} + line;
  auto window = std::make_unique<TfrmMain>(line, std::move(dialogs), std::move(shell));
  window->show();
  return {fake, std::move(window), recording};
}

TCountingClipboard& CountClipboardReads(TfrmMain& window) {
  auto reader = std::make_unique<TCountingClipboard>();
  TCountingClipboard& counting = *reader;
  window.ClipboardReader = std::move(reader);
  return counting;
}

void WaitForRun(TfrmMain& window) {
  QElapsedTimer timer;
  timer.start();
  while (window.Running() && timer.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_FALSE(window.Running()) << "the run did not end";
}

void Select(TfrmMain& window, TAlgorithm algorithm, TEncoding encoding) {
  window.cbAlgorithm->setCurrentIndex(algorithm);
  window.cbEncoding->setCurrentIndex(encoding);
  window.cbAlgorithmSelect();
  WaitForRun(window);
}

}  // namespace velk::test
