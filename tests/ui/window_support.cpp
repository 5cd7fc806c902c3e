/*
 * Implements the window test helpers. TFakeDialogs completes a save answer as the real dialog
 * does, and the window factories give each window a fresh settings file. A holding window whose
 * workers wait on a lock-guarded flag before hashing. Small probes wait for runs, select rows and
 * read names. MakeWindowOf keeps raw pointers to the fake dialogs and shell before the window
 * takes ownership of them. THoldingWindow's Release sets Released under Lock and wakes workers
 * blocked in HashClaimedRow; its destructor releases, stops and waits so no worker is left
 * running.
 */
#include "window_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <chrono>

#include "lists/list_writer.h"

namespace velk::test {

// As Qt's dialog does: a name without a dot gets the chosen type's extension, and an existing
// file is asked about under the name that is returned.
bool TFakeDialogs::SaveFile(QWidget*, TSaveRequest& request) {
  // Recorded before the request is completed, so it holds what the window asked for, not the
  // answer.
  LastSaveRequest = request;
  QString name;
  int type = stList;
  if (PressEnter) {
    name = QDir(request.Folder).filePath(request.FileName);
    // With Enter, a GNU filter that was not offered falls back to the list: FilterIndex stGnu with
    // GnuOffered false gives stList.
    type = request.FilterIndex == stGnu && !request.GnuOffered ? stList : request.FilterIndex;
  } else {
    if (!SaveAnswer) return false;
    name = SaveAnswer->FileName;
    // A SUMS name typed chooses the GNU list, which takes no extension.
    type = request.GnuOffered && IsSumsName(name) ? stGnu : SaveAnswer->FilterIndex;
  }
  // Only the file name part is checked, so a dot in a folder such as "photos.2024/sums" does not
  // count; a GNU list never gets an extension.
  if (!QFileInfo(name).fileName().contains(u'.') && type != stGnu)
    name += type == stCsv ? QStringLiteral(".csv") : request.ListExtension;
  // Asked about under the completed name, the one the window will write.
  if (QFileInfo::exists(name)) ReplaceQuestions.append(name);
  request.FileName = name;
  request.FilterIndex = type;
  return true;
}

QString SystemFixedFace() { return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family(); }

QString FreshSettingsPath() {
  // The folder lives until the program ends and the counter keeps each path distinct (velk1.cfg,
  // velk2.cfg, …); no file is created here.
  static QTemporaryDir folder;
  static int count = 0;
  return folder.filePath(QStringLiteral("velk%1.cfg").arg(++count));
}

QByteArray SettingsWithFrame(TSettingsRecord record, const QRect& frame) {
  record.Left = frame.left();
  record.Top = frame.top();
  record.ClientWidth = frame.width();
  record.ClientHeight = frame.height();
  return EncodeSettings(record);
}

namespace {

template <class Window, class Made>
Made MakeWindowOf(const QStringList& arguments) {
  auto dialogs = std::make_unique<TFakeDialogs>();
  // Pointers are taken before ownership moves into the window, so the test can still reach the
  // fakes for as long as the window lives.
  TFakeDialogs* fake = dialogs.get();
  auto shell = std::make_unique<TRecordingShell>();
  TRecordingShell* recording = shell.get();
  // Settings go to a file of the test's own, never beside the test program, where they would
  // carry one test's options into the next.
  QStringList line = arguments;
  // A line already starting with "/cfg", in any case, is kept as given.
  if (line.value(0).compare(u"/cfg", Qt::CaseInsensitive) != 0) line = QStringList{u"/cfg"_qs, FreshSettingsPath()} + line;
  auto window = std::make_unique<Window>(line, std::move(dialogs), std::move(shell));
  window->show();
  return {fake, std::move(window), recording};
}

}  // namespace

TTestWindow MakeWindow(const QStringList& arguments) { return MakeWindowOf<TfrmMain, TTestWindow>(arguments); }

THoldingTestWindow MakeHoldingWindow(const QStringList& arguments) {
  return MakeWindowOf<THoldingWindow, THoldingTestWindow>(arguments);
}

THoldingWindow::~THoldingWindow() {
  // Released first, so held workers can go on; then stopped and waited for, so the run has ended
  // before the window is torn down.
  Release();
  miStopClick();
  WaitForRun(*this);
}

void THoldingWindow::Release() {
  {
    const std::lock_guard<std::mutex> locked(Lock);
    Released = true;
  }
  // Notified after the lock is dropped, so woken workers need not wait for Lock again.
  ReleasedChanged.notify_all();
}

bool THoldingWindow::HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                                    const QLocale& locale, const std::atomic<bool>* stop) {
  // The stop raises no signal of its own: it is looked at as a read looks at it between blocks.
  // A row neither released nor stopped within the minute fails the test and releases the rest,
  // rather than hang it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::unique_lock<std::mutex> locked(Lock);
  // Polled every millisecond because the stop flag sends no notification; both conditions are
  // checked again after each wake.
  while (!Released && !(stop && stop->load())) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "a held row was neither released nor stopped";
      Released = true;
      break;
    }
    ReleasedChanged.wait_for(locked, std::chrono::milliseconds(1));
  }
  // Unlocked before hashing so Release and other workers' waits are not held up for the whole
  // hash.
  locked.unlock();
  return TfrmMain::HashClaimedRow(index, row, params, area, locale, stop);
}

TCountingClipboard& CountClipboardReads(TfrmMain& window) {
  auto reader = std::make_unique<TCountingClipboard>();
  TCountingClipboard& counting = *reader;
  TfrmMainProbe(window).SetClipboardReader(std::move(reader));
  return counting;
}

void WaitForRun(TfrmMain& window) {
  const TfrmMainProbe probe(window);
  QElapsedTimer timer;
  timer.start();
  while (probe.Running() && timer.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_FALSE(probe.Running()) << "the run did not end";
}

void Select(TfrmMain& window, TAlgorithm algorithm, TEncoding encoding) {
  const TfrmMainProbe probe(window);
  probe.AlgorithmBox()->setCurrentIndex(algorithm);
  probe.EncodingBox()->setCurrentIndex(encoding);
  window.cbAlgorithmSelect();
  WaitForRun(window);
}

std::optional<QByteArray> ToolOutput(const QString& program, const QStringList& args, const QString& folder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(program, args);
  // A program that cannot start gives nothing; one that runs but fails adds test failures yet
  // still returns its output.
  if (!p.waitForStarted()) return std::nullopt;
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
  return p.readAllStandardOutput();
}

TFileEntry Row(const QString& path, TFileState state, int64_t size, const char* digest) {
  TFileEntry r{path};
  r.FindName();
  r.State = state;
  r.Size = size;
  r.Digest = QString::fromLatin1(digest);
  return r;
}

TFileList ManyRows(int count) {
  TFileList rows;
  rows.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    TFileEntry r = Row(QStringLiteral("/photos/2024/folder%1/IMG_%2.jpg").arg(i % 1000).arg(i), fsVerified, i,
                       "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
    // The index is appended so each digest differs: row 7's ends in "EF7".
    r.Digest = r.Digest.Text() + QString::number(i);
    r.FileType = QStringLiteral("JPEG image %1").arg(i);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<int> SelectedRows(TfrmMain& window) {
  const TfrmMainProbe probe(window);
  std::vector<int> rows;
  for (const TRowRange& r : probe.SelectedRanges())
    for (int i = r.First; i <= r.Last; ++i) rows.push_back(i);
  // Cross-checks the window's own selected count against the ranges it reports.
  EXPECT_EQ(probe.SelectedCount(), int64_t(rows.size()));
  return rows;
}

void SelectRows(TfrmMain& window, std::initializer_list<int> rows) {
  const TfrmMainProbe probe(window);
  QItemSelectionModel* selection = probe.ListView()->selectionModel();
  // Cleared first so only the given rows end up selected.
  selection->clear();
  for (int row : rows)
    selection->select(probe.Model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

std::vector<QString> Names(TfrmMain& window) {
  std::vector<QString> names;
  for (const TFileEntry& r : TfrmMainProbe(window).Rows()) names.push_back(r.Name().toString());
  return names;
}

}  // namespace velk::test
