#pragma once
// A window whose dialogs are answered by the test, and helpers to wait for its runs.

#include <QColor>
#include <QFont>
#include <QItemSelectionModel>
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/settings_record.h"
#include "support/temp_files.h"
#include "ui/frmmain.h"
#include "window_probe.h"

namespace velk::test {

class TFakeDialogs : public TDialogs {
 public:
  QStringList Files;
  QString List;
  QStringList Folders;
  QString FolderTitle;  // the title the last folder dialog was given
  QStringList ReplaceQuestions;  // the files the Save dialog asked about replacing
  // What the user picks or types (none: the user cancels); the answer is completed as the real
  // dialog completes it.
  std::optional<TSaveRequest> SaveAnswer;
  bool PressEnter = false;  // the answer is what the dialog proposes, whatever SaveAnswer says
  TSaveRequest LastSaveRequest;
  QStringList Errors;
  QStringList Informations;  // "title: text"
  QStringList Questions;     // "title: text"
  QList<TAnswer> Presets;    // the answer each question offered first
  bool ConfirmAnswer = true;

  QStringList OpenFiles(QWidget*) override { return Files; }
  QString OpenList(QWidget*) override { return List; }
  QStringList PickFolders(QWidget*, const QString& title) override {
    FolderTitle = title;
    return Folders;
  }
  bool SaveFile(QWidget*, TSaveRequest& request) override;
  void ShowError(QWidget*, const QString& title, const QString& message) override {
    Errors.append(title + QStringLiteral(": ") + message);
  }
  void ShowInformation(QWidget*, const QString& title, const QString& message) override {
    Informations.append(title + QStringLiteral(": ") + message);
  }
  bool Confirm(QWidget*, const QString& title, const QString& question, TAnswer preset) override {
    Questions.append(title + QStringLiteral(": ") + question);
    Presets.append(preset);
    return ConfirmAnswer;
  }
  std::optional<QFont> FontAnswer;    // none: the user cancels
  std::optional<QColor> ColorAnswer;  // none: the user cancels
  QFont OfferedFont;                  // what the last font dialog opened on
  QColor OfferedColor;                // what the last colour dialog started from
  QStringList ColorTitles;            // the title of each colour dialog shown
  bool ChooseFont(QWidget*, QFont& font) override {
    OfferedFont = font;
    if (!FontAnswer) return false;
    font = *FontAnswer;
    return true;
  }
  bool ChooseColor(QWidget*, QColor& color, const QString& title) override {
    OfferedColor = color;
    ColorTitles.append(title);
    if (!ColorAnswer) return false;
    color = *ColorAnswer;
    return true;
  }
};

// The desktop's own file manager and trash, but URLs are recorded instead of opened.
class TRecordingShell : public TSystemShell {
 public:
  QList<QUrl> Opened;
  void OpenUrl(const QUrl& url) override { Opened.append(url); }
};

// The desktop's clipboard read through a counter; the primary selection, which the offscreen
// platform lacks, is whatever the test puts in Selection.
class TCountingClipboard : public TSystemClipboard {
 public:
  int Reads = 0;
  TClipboardContent Selection;
  TClipboardContent Read(QClipboard::Mode mode) override {
    ++Reads;
    return mode == QClipboard::Selection ? Selection : TSystemClipboard::Read(mode);
  }
};

// Puts a counting reader in the window's place and returns it.
TCountingClipboard& CountClipboardReads(TfrmMain& window);

struct TTestWindow {
  TFakeDialogs* Dialogs;
  std::unique_ptr<TfrmMain> Window;
  TRecordingShell* Shell;
};

// A window whose runs hold every row they claim until the test releases them, or the run is
// stopped: a run the test looks at, stops or closes is surely still going, however fast the
// files would read. Once released, rows are hashed as usual.
class THoldingWindow : public TfrmMain {
 public:
  using TfrmMain::TfrmMain;
  // Ends a run still going before the window's own part goes: its workers call the hook below.
  ~THoldingWindow() override;
  void Release();
  bool HashClaimedRow(int32_t index, TFileEntry& row, const TWorkerParams& params, TWorkArea& area,
                      const QLocale& locale, const std::atomic<bool>* stop) override;

 private:
  std::mutex Lock;
  std::condition_variable ReleasedChanged;
  bool Released = false;
};

struct THoldingTestWindow {
  TFakeDialogs* Dialogs;
  std::unique_ptr<THoldingWindow> Window;
  TRecordingShell* Shell;
};

// The installed face the system's fixed-pitch font is drawn in: the list's face when the one
// stored is missing.
QString SystemFixedFace();

// A settings file of its own for each window, not there yet.
QString FreshSettingsPath();

// The bytes of `record` with a frame stored at the corner of `frame` and a client area of its
// size, as a window closed there would have written them.
QByteArray SettingsWithFrame(TSettingsRecord record, const QRect& frame);

// A shown window (so FormShow has run) with fake dialogs and `arguments` as its command line;
// without "/cfg" first, the settings file is a fresh one.
TTestWindow MakeWindow(const QStringList& arguments = {});
// The same, holding its runs' rows.
THoldingTestWindow MakeHoldingWindow(const QStringList& arguments = {});

// Serves the event loop until the window's run has ended.
void WaitForRun(TfrmMain& window);

// Selects an algorithm and encoding as the user would in the two boxes.
void Select(TfrmMain& window, TAlgorithm algorithm, TEncoding encoding = enHex);

// Output of a peer tool run in `folder`; none when it is not installed.
std::optional<QByteArray> ToolOutput(const QString& program, const QStringList& args, const QString& folder);

// A row as a finished run leaves it.
TFileEntry Row(const QString& path, TFileState state, int64_t size, const char* digest = "");

// Rows whose texts are each a small block of their own, as a finished run leaves them.
TFileList ManyRows(int count);

// The selected rows; the count the window keeps must agree with them.
std::vector<int> SelectedRows(TfrmMain& window);

// Selects `rows` alone, as the user would with Ctrl and the mouse.
void SelectRows(TfrmMain& window, std::initializer_list<int> rows);

// The names of the rows, in the list's order.
std::vector<QString> Names(TfrmMain& window);

// A window holding a.txt ("123456789", CRC-32 CBF43926) and b.txt.
struct TTwoFiles {
  test::TTempFolder Dir;
  test::TTestWindow W = MakeWindow();
  TfrmMainProbe P{*W.Window};
  TTwoFiles() {
    test::Select(*W.Window, alCrc32);
    W.Dialogs->Files = {Dir.Write(u"a.txt"_qs, QByteArray("123456789")), Dir.Write(u"b.txt"_qs, QByteArray("b"))};
    W.Window->miAddFilesClick();
    WaitForRun(*W.Window);
  }
  void Select(std::initializer_list<int> rows) { SelectRows(*W.Window, rows); }
  QVariant Background(int row) const { return P.Model().data(P.Model().index(row, 1), Qt::BackgroundRole); }
};

}  // namespace velk::test
