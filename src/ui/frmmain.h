#pragma once
// The main window: it owns the rows, the run counters, every command and the list view.
// One class; its member functions live in the file of their concern (frmmain_*.cpp), and
// the logic they need lives in free functions beside them.

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/file_entry.h"
#include "core/settings_record.h"
#include "core/status_text.h"
#include "engine/path_adder.h"
#include "engine/worker.h"
#include "lang/language_table.h"
#include "core/algorithm_catalogue.h"
#include "lists/save_proposal.h"
#include "ui/dialogs.h"
#include "ui/file_list_model.h"

namespace velk {

class TTaskbarProgress;

// An error the user must see; it ends the program (see ApplicationEventsException).
class TVelkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit TVelkError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Where a window's frame goes so that all of it lies in `available`, moved as little as can be.
QPoint FullyVisiblePosition(const QRect& frame, const QRect& available);

class TfrmMain : public QMainWindow, public TWorkerHost {
 public:
  // `arguments` are the command-line arguments after the program name.
  explicit TfrmMain(QStringList arguments = {}, std::unique_ptr<TDialogs> dialogs = nullptr);
  ~TfrmMain() override;

  // ---- Lifecycle (frmmain_lifecycle.cpp)
  void FormShow();
  // Shows the window and runs the event loop, unless an error while the window was first
  // shown has already ended the program.
  void ShowAndRun();
  void FormClose();
  void ApplicationEventsException(const QString& message);
  void miExitClick();
  // Runs a handler; an exception that escapes it reaches ApplicationEventsException, so it
  // never crosses Qt's own code.
  template <class Fn>
  void Guard(Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      ApplicationEventsException(QString::fromUtf8(e.what()));
    } catch (...) {
      ApplicationEventsException(QString());
    }
  }
  bool Terminated() const { return TerminatedByError; }

  // ---- Settings (frmmain_settings.cpp)
  void LoadSettings();
  void SaveSettings();
  // The settings record of the window as it is, and the window made as a record says.
  TSettingsRecord CollectSettings() const;
  void ApplySettings(const TSettingsRecord& record);

  // ---- View options (frmmain_options.cpp)
  // Puts into effect what the check marks and colours govern.
  void ApplyViewOptions();
  void ApplyColors();
  // The list's font, and the state icons sized to it.
  void SetListFont(const QFont& font);

  // ---- Languages (frmmain_language.cpp)
  void miEnglishClick();
  void miRussianClick();
  void miVelkLngClick();

  // ---- Algorithm and encoding (frmmain_selection.cpp)
  void cbAlgorithmSelect();
  int ColumnIndexById(int id) const;
  QString DigestCaption() const;

  // ---- Runs (frmmain_run.cpp)
  void PrepareRun();
  void AddPath(const QString& path);
  void StartRun();
  void UpdateProgressTimerTimer();
  void miAddFilesClick();
  void miAddFolderClick();
  void miRefreshAllClick();
  void miLoadListClick();
  // Several items dropped or given on the command line; one item is first offered to the
  // list reader.
  void DropPaths(const QStringList& paths);
  bool Running() const { return RunningWorkers > 0; }

  // ---- Lists (frmmain_lists.cpp)
  bool LoadChecksumList(const QString& path, bool force);
  void miClearAllClick();
  void miSaveAsClick();

  // ---- List view (frmmain_listview.cpp)
  void UpdateStatusBar();
  void UpdateTotalsAndDuplicates();
  void FormResize();

  // ---- Worker host
  QObject* HostObject() override { return this; }
  velk::FileList& Rows() override { return FileList; }
  std::atomic<int32_t>& NextJob() override { return NextJobCounter; }
  const std::atomic<bool>& Closing() const override { return ClosingFlag; }
  void SetCurrentPath(const QString& path) override { CurrentPath = path; }
  void IncrementJobsDone() override { ++JobsDone; }
  void WorkerTerminated(TthdWorker* sender) override;

  // ---- Components
  QMenu* miFile;
  QMenu* miOptions;
  QMenu* miColors;
  QMenu* miLanguage;
  QMenu* miHelp;
  QAction *miLoadList, *miAddFiles, *miAddFolder, *miRefreshAll, *miSaveAs, *miSelectVerified, *miSelectFailed,
      *miSelectDuplicates, *miSelectAll, *miInvertSelection, *miClearAll, *miExit, *miAlwaysOnTop, *miUppercaseHashes,
      *miExactSizes, *miSortByHash, *miEnableMT, *miShowToolbar, *miShowEncoding, *miShowGridlines, *miBandedRows,
      *miFont, *miEnglish, *miRussian, *miVelkLng, *miHomepage, *miAbout, *miOpen, *miShowInFolder, *miCopy,
      *miCopyPath, *miPaste, *miSearchOnVirusTotal, *miRemove, *miMoveToRecycleBin;
  QAction* mi0to4[5];
  QAction* miHelpMenu;
  QAction* miOptionsMenu;
  QMenu* PopupMenu;
  QToolBar* ToolBar;
  QComboBox* cbAlgorithm;
  QComboBox* cbEncoding;
  QAction* cbEncodingAction;  // the encoding box's place in the toolbar (hidden with it)
  QTreeView* ListView;
  TFileListModel* Model;
  QLabel* StatusPanel0;
  QLabel* StatusPanel1;
  QTimer UpdateProgressTimer;

  // ---- Own fields
  QString ConfigPath;
  // Where a language file is looked for, in order.
  QStringList LanguagePaths;
  int32_t LanguageCode = 0;  // the texts in force: 0 English, 1 Russian, -1 the language file
  // Colours as the settings record keeps them (see core/settings_record.h).
  uint32_t FontColor = kSystemTextColor;
  uint32_t ListColor = kSystemWindowColor;
  uint32_t BandColor = 0xF8F8F8;
  uint32_t DuplicateColor = 0xCCFFFF;
  uint32_t MatchColor = 0xCCFFCC;
  int32_t NumCPUs = 1;
  int32_t SortColumn = -1;
  int32_t RunningWorkers = 0;
  int32_t SettledRows = 0;
  int64_t TotalSize = 0;
  bool Busy = false;
  QElapsedTimer RunStartTicks;
  TListLook Look;
  QString CopyText = QStringLiteral("Copy");
  TStatusWords StatusWords;
  velk::FileList FileList;
  std::atomic<int32_t> NextJobCounter{0};
  QString CurrentPath;
  int32_t JobCount = 0;
  int32_t JobsDone = 0;

  // The Save dialog: what it proposes, its two file types and the type last chosen.
  TSaveProposal SaveProposal;
  TListFileType SaveListType = ListFileType(kDefaultAlgorithm, enHex);
  int SaveFilterIndex = 1;
  // The last applied algorithm and encoding (the two boxes' tags).
  int AppliedAlgorithm = kDefaultAlgorithm;
  int AppliedEncoding = 0;
  int AboutCount = 0;  // how often the About box was shown

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // frmmain.cpp: the window design.
  void BuildCommands();
  void BuildMenus();
  void BuildToolBar();
  void BuildListView();
  void BuildStatusBar();
  QAction* Command(const QString& caption, const QKeySequence& shortcut, void (TfrmMain::*handler)() = nullptr);
  // Enables a command unless its behaviour is not built yet; those stay disabled.
  void EnableCommand(QAction* command, bool enabled);
  void SetRunningState(bool running);
  void ListViewSelectionChanged();
  void ShowPopupMenu(const QPoint& position);
  // frmmain_language.cpp: the texts of one language applied over the current ones.
  void ApplyTexts(const std::function<QString(const TLanguageEntry&, const QString& current)>& textFor);
  void CheckLanguageItem();

  std::unique_ptr<TDialogs> Dialogs;
  std::unique_ptr<TTaskbarProgress> Taskbar;
  QStringList Arguments;
  QList<QAction*> Unbuilt;
  std::optional<TPathAdder> Adder;  // the batch being added, between PrepareRun and StartRun
  std::atomic<bool> ClosingFlag{false};
  bool Shown = false;
  bool TerminatedByError = false;
  bool PopupAutomatic = true;
};

}  // namespace velk
