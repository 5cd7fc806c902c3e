#pragma once
// The main window: it owns the rows, the run counters, every command and the list view.
// One class; its member functions live in the file of their concern (frmmain_*.cpp), and
// the logic they need lives in free functions beside them.

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "core/choice_change.h"
#include "core/command_texts.h"
#include "core/file_entry.h"
#include "core/row_ranges.h"
#include "core/settings_record.h"
#include "core/status_text.h"
#include "core/undo_step.h"
#include "engine/worker_run.h"
#include "lang/language_table.h"
#include "core/digest_choice.h"
#include "lists/checksum_list_reader.h"
#include "lists/clipboard.h"
#include "lists/list_decision.h"
#include "lists/save_proposal.h"
#include "lists/signature_words.h"
#include "ui/clipboard_reader.h"
#include "ui/dialogs.h"
#include "ui/file_list_model.h"
#include "ui/message_words.h"
#include "ui/shell.h"
#include "ui/signature_check.h"
#include "ui/status_panels.h"
#include "ui/window_commands.h"

class QTranslator;
class QWheelEvent;

namespace velk {

class TTaskbarProgress;

// A box's hint, which is also its accessible name and the text of the label whose buddy it is.
void SetHint(QWidget* box, const QString& hint);

// The button a toolbar shows for the commands a narrow window cannot fit; Qt gives it no text,
// so a screen reader would announce a nameless check box. Null where Qt makes none.
QWidget* OverflowButtonOf(const QToolBar* bar);

// The window's state is its own: a user reaches it through the commands below, tests and
// benchmarks read and drive it through TfrmMainProbe.
class TfrmMain : public QMainWindow, public TWorkerHost {
 public:
  // ---- The window design (frmmain.cpp)
  // `arguments` are the command-line arguments after the program name.
  explicit TfrmMain(QStringList arguments = {}, std::unique_ptr<TDialogs> dialogs = nullptr,
                    std::unique_ptr<TShell> shell = nullptr);
  ~TfrmMain() override;
  // The command table (window_commands.cpp), a row per command in the order of its ids.
  static std::span<const TCommandRow> Commands();

  // ---- Lifecycle (frmmain_lifecycle.cpp)
  // Shows the window and runs the event loop, unless an error while the window was first
  // shown has already ended the program.
  void ShowAndRun();
  // The one place errors end up: shown, they end the program.
  void ApplicationEventsException(const QString& message);
  void miExitClick();

  // ---- View options (frmmain_options.cpp)
  void miAlwaysOnTopClick();
  void miUppercaseHashesClick();
  void miExactSizesClick();
  void miShowToolbarClick();
  void miShowEncodingClick();
  void miShowGridlinesClick();
  void miBandedRowsClick();
  void miFontClick();
  // The colour commands "0..." to "4...": list text, list background, bands, duplicates, match.
  void miColorClick(int index);

  // ---- Clipboard (frmmain_clipboard.cpp)
  void miCopyClick();
  void miCopyPathClick();
  void miPasteClick();
  void miFollowSelectionClick();

  // ---- Languages (frmmain_language.cpp)
  void miEnglishClick();
  void miRussianClick();
  void miVelkLngClick();

  // ---- Algorithm and encoding (frmmain_algorithm.cpp)
  // The boxes' choice applied: the rows hashed again with it. Targets that the run would drop
  // are asked about first; No puts the boxes back and changes nothing. Undo gives them back.
  void cbAlgorithmSelect();

  // ---- Runs (frmmain_run.cpp)
  void miAddFilesClick();
  void miAddFolderClick();
  void miRefreshAllClick();
  // Esc or the Stop button during a run: the workers end at their next block, and the rows
  // not finished become error rows.
  void miStopClick();
  // Several items dropped or given on the command line; one item is first offered to the
  // list reader.
  void DropPaths(const QStringList& paths);
  // Files dropped or pasted: paths too long for the system are named in one message, the rest
  // go to DropPaths.
  void TakeFiles(const TLocalPaths& files);

  // ---- Lists (frmmain_lists.cpp)
  void miLoadListClick();
  // Loads the checksum list at `path` and checks its files. Without `force` a file that is no
  // checksum list is left alone (false), to be hashed as any other file.
  bool LoadChecksumList(const QString& path, bool force);
  void miClearAllClick();
  void miSaveAsClick();

  // ---- New files (frmmain_new_files.cpp)
  // Walks the checked list's folder on the walk thread and adds the files no row names as new
  // rows, hashed with the list's algorithm.
  void miFindNewFilesClick();

  // ---- Undo (frmmain_undo.cpp)
  // Takes back the last Clear All, Remove, pasted Target or change of algorithm that dropped
  // Targets, once.
  void miUndoClick();

  // ---- Sorting (frmmain_sorting.cpp)
  // A click on the header of the column with ID `id`.
  void ListViewColumnClick(int id);
  void miSortByHashClick();

  // ---- Selection commands (frmmain_selection.cpp)
  void miSelectVerifiedClick();
  void miSelectFailedClick();
  void miSelectNewClick();
  void miSelectDuplicatesClick();
  void miSelectAllClick();
  void miInvertSelectionClick();

  // ---- File and program commands (frmmain_commands.cpp)
  // The popup menu opens: its commands are set to the selection.
  void PopupMenuPopup();
  void miOpenClick();
  void miShowInFolderClick();
  void miSearchOnVirusTotalClick();
  void miRemoveClick();
  void miMoveToRecycleBinClick();
  // A key pressed anywhere in the window, before the focused control sees it; true when it
  // is consumed.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void miHomepageClick();
  void miAboutClick();

 protected:
  // frmmain_lifecycle.cpp
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // frmmain_listview.cpp
  void resizeEvent(QResizeEvent* event) override;
  // frmmain_run.cpp
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // frmmain_commands.cpp: the wheel (to FormMouseWheel) and keys (to FormKeyDown) of the whole
  // window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Enters and leaves Busy, and brings the status bar and the command states up to date.
  friend class TBusyFrame;
  // What tests and benchmarks may read, and the little they drive that no command reaches.
  friend class TfrmMainProbe;

  // ---- The window design (frmmain.cpp)
  void BuildCommands();
  void BuildMenus();
  void BuildToolBar();
  void BuildListView();
  void BuildStatusBar();
  QAction* Command(const QString& caption, const QKeySequence& shortcut, void (TfrmMain::*handler)() = nullptr);

  // ---- Lifecycle (frmmain_lifecycle.cpp; Guard, a template, here)
  void FormShow();
  void FormClose();
  // Puts the whole frame, `extents` around the client area, onto the nearest screen; `stored`
  // holds the frame's top-left corner and the client area's size.
  void PlaceFrameOnScreen(const QRect& stored, const QMargins& extents);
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
  // True once an error has ended the program.
  bool Terminated() const;

  // ---- Settings (frmmain_settings.cpp)
  void LoadSettings();
  void SaveSettings();
  // The settings record of the window as it is, and the window made as a record says.
  TSettingsRecord CollectSettings() const;
  void ApplySettings(const TSettingsRecord& record);

  // ---- View options (frmmain_options.cpp)
  // Ctrl and the wheel zoom the list font a point per notch; true when the event was used.
  bool FormMouseWheel(const QWheelEvent& event);
  // The list font one point larger (+1) or smaller (-1), within the font dialog's limits.
  void ZoomListFont(int step);
  // Puts into effect what the check marks and colours govern.
  void ApplyViewOptions();
  void ApplyColors();
  // The list's font, and the state icons sized to it.
  void SetListFont(const QFont& font);
  // The list font's size in points (a font set in pixels converted at the list's resolution).
  int ListFontPoints() const;

  // ---- Clipboard (frmmain_clipboard.cpp)
  // Reads the clipboard through `reader` from now on.
  void UseClipboardReader(std::unique_ptr<TClipboardReader> reader);
  // At a change notice: forgets what the clipboard held and asks the reader for it once.
  void RefreshClipboardDigest();
  // At a change of the text selected with the mouse, while Follow Selected Text is checked:
  // asks the reader for it.
  void RefreshSelectionDigest();
  // What the reader read: the clipboard's content goes to ClipboardContent and its text to
  // ClipboardDigest, then the list is repainted and the commands set to it.
  void TakeClipboard(const TClipboardContent& content);
  // A selected digest is followed as a copied one is. Text selected for any other reason (it
  // looks like no digest of the algorithm in force and matches no row) changes nothing.
  void TakeSelection(const TClipboardContent& content);
  // `digest` becomes the one the list colours, and is looked for (AnnounceClipboardMatch), at
  // once or, during a run, at its end: each read is a new copy, even of the digest followed.
  void FollowDigest(const QString& digest);
  // The first row the followed digest matches is scrolled into view and the status bar says
  // what it matches.
  void AnnounceClipboardMatch();

  // ---- Languages (frmmain_language.cpp)
  // The language-file item is enabled only while a language file can be found; its tip names
  // the file, or where one is looked for. Checked again each time the Language menu opens.
  void UpdateLanguageFileItem();
  // The texts of one language applied over the current ones.
  void ApplyTexts(const std::function<QString(const TLanguageEntry&, const QString& current)>& textFor);
  void CheckLanguageItem();
  // Qt's own texts (its dialogs and their buttons) in the language of LanguageTag, when Qt has them.
  void ApplyQtTexts();

  // ---- Algorithm and encoding (frmmain_algorithm.cpp)
  // `choice` in force and shown: the boxes, the digest column's caption, Copy's text and what
  // follows from it. No row changes.
  void ApplyChoice(const TDigestChoice& choice);

  // ---- Runs (frmmain_run.cpp)
  void PrepareRun();
  // Appends the rows of `paths` (files, and folders walked) and hashes them: the workers start
  // on the first rows while the rest are still being added, on a thread of their own.
  // `rules` sets up the walk's adder: what it leaves out.
  void AddPathsAndRun(const QStringList& paths, std::function<void(TPathAdder&)> rules = {});
  // Hashes the rows from SettledRows on.
  void StartRun();
  // The run's timer and Stop shown, and its parameters; the workers it may have.
  TWorkerParams BeginRun();
  int RunWorkerCount() const;
  void HoldProgressPanels();
  // The walk of AddPathsAndRun has ended: the folders it met, the run's size, its error.
  void PathsAdded(const TPathsAdded& added);
  void UpdateProgressTimerTimer();
  bool Running() const;
  // The rows as they stand are the list: their totals and duplicate runs, the list view showing
  // all of them and given back to the user.
  void SettleRows();

  // ---- New files (frmmain_new_files.cpp)
  // The run of Find New Files has ended: rows from `first` on are new, and the missing rows
  // whose digest one of them has are told where they moved.
  void MarkNewFiles(size_t first);

  // ---- Worker host (frmmain_run.cpp)
  void WorkerTerminated() override;

  // ---- Lists (frmmain_lists.cpp)
  // What the digests of the list just checked told, in the status bar until the next action.
  void ShowCheckedListNote(const TListDecision& decision);
  // Empties the list. `undoable` (Clear All, Remove of every row) keeps the rows and what Clear
  // All resets for Undo; otherwise (a list about to load, every file moved to the trash) they go.
  void ClearList(bool undoable);
  // False when `path` is the list the rows were checked against, rows failed or could not be
  // read, and the user does not want its digests replaced.
  bool MayReplaceCheckedList(const QString& path);

  // ---- The list's signature (frmmain_signature.cpp)
  // Checks the signature of the list just loaded from `path` (its bytes read as `digest`), whose
  // rows the run started before is hashing.
  void StartSignatureCheck(const QString& path, bool ownSignature, const TListDigest& digest);
  // The verdict of the list loaded last: the panel says it; a bad one stops the run, and its end
  // leaves no row of the list verified.
  void SignatureChecked(const TSignatureVerdict& verdict);
  // The window closes: the verdict of a list still being checked is no longer wanted, and a run
  // that waited only for it ends as a run ends when the window closes.
  void ForgetSignatureCheck();
  // No row of a list whose signature is bad passes for verified; the rows say so in the
  // language in force. Only between runs: a run's workers write the rows.
  void MarkRowsOfBadList();
  // The signature's verdict, where the verdict panel tells it (ShowsSignatureVerdict).
  const TSignatureVerdict* ShownSignature() const;
  // The signature's verdict as the verdict panel starts with it, coloured by its state.
  QString SignatureHtml() const;

  // ---- List view (frmmain_listview.cpp)
  void UpdateStatusBar();
  void UpdateTotalsAndDuplicates();
  // Shows Verdicts in the third panel, or hides it when the list has nothing to tell.
  void UpdateVerdictPanel();
  void FormResize();
  // Where the column with ID `id` is shown, counted from the left.
  int ColumnIndexById(int id) const;
  // Sizes the Digest and Target columns to show their longest digest whole, no wider than the
  // list, while their widths are still the window's own: none was stored, the user set none.
  void FitDigestColumns();
  // The selection changed by `selected` and `deselected` rows.
  void ListViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

  // ---- Sorting (frmmain_sorting.cpp)
  // Makes `id` the sort column, or reverses the direction when it already is; sets the arrow
  // and sorts the rows.
  void SortByColumn(int id);
  // The list counts as unsorted: no arrow, SortColumn -1.
  void ClearSort();

  // ---- Selection (frmmain_selection.cpp)
  // The selected rows as ascending runs.
  TRowRanges SelectedRanges() const;
  // The row of the one selected item; none when not exactly one is selected.
  std::optional<size_t> OnlySelected() const;
  // Kept up to date from every change of the selection, so that asking costs nothing even
  // when half a million separate runs are selected.
  int64_t SelectedCount() const;
  // The frame of every selection command: a busy frame around `step`, then the first selected
  // row scrolled into view. `step` returns the rows it selected.
  template <class Step>
  void SelectionCommand(Step&& step);
  // Replaces the selection by `ranges` in one change; the focus stays. Returns `ranges`.
  TRowRanges SelectRanges(const TRowRanges& ranges);

  // ---- File commands (frmmain_commands.cpp)
  // The file row `row` names: its Path, a relative one in RelativeBase.
  QString FileOfRow(size_t row) const;
  // Removes the rows of `ranges` (ascending runs) and brings the view and the counters up to
  // date; `undoable` keeps them for Undo, otherwise the step held before is forgotten, since
  // its rows no longer fit the list.
  void RemoveRanges(const TRowRanges& ranges, bool undoable);
  void ShowPopupMenu(const QPoint& globalPosition);

  // ---- Undo (frmmain_undo.cpp)
  // The selection and the row at the top of the list, which a step gives back.
  TViewPlace ViewPlace() const;
  // Drops the step: a load, a run, a sort, a change of letter case or algorithm leaves its
  // rows behind. The memory of many rows goes back to the system.
  void ForgetUndo();

  // ---- Command states (frmmain_command_states.cpp)
  // Every command's enabled state, from the run, the applied algorithm's flags, the
  // selection and the clipboard digest.
  void UpdateCommandStates();

  // ---- Components
  QMenu* miFile;
  QMenu* miOptions;
  QMenu* miColors;
  QMenu* miLanguage;
  QMenu* miHelp;
  QAction *miFindNewFiles, *miSelectNew;
  QAction *miLoadList, *miAddFiles, *miAddFolder, *miRefreshAll, *miSaveAs, *miSelectVerified, *miSelectFailed,
      *miSelectDuplicates, *miSelectAll, *miInvertSelection, *miClearAll, *miExit, *miAlwaysOnTop, *miUppercaseHashes,
      *miExactSizes, *miSortByHash, *miEnableMT, *miShowToolbar, *miShowEncoding, *miShowGridlines, *miBandedRows,
      *miFont, *miEnglish, *miRussian, *miVelkLng, *miHomepage, *miAbout, *miOpen, *miShowInFolder, *miCopy,
      *miCopyPath, *miPaste, *miSearchOnVirusTotal, *miRemove, *miMoveToRecycleBin, *miStop, *miUndo;
  QAction* miFollowSelection;
  QAction* miColorItems[5];  // "0..." to "4..." under miColors, one per colour of the list
  QAction* miHelpMenu;
  QAction* miOptionsMenu;
  QMenu* PopupMenu;
  QToolBar* ToolBar;
  QComboBox* cbAlgorithm;
  QComboBox* cbEncoding;
  QAction* cbEncodingAction;  // the encoding box's place in the toolbar (hidden with it)
  QTreeView* ListView;
  TFileListModel* Model;
  TStatusPanels* StatusPanels;
  TStatusPanel* StatusPanel0;
  TStatusPanel* StatusPanel1;
  TStatusPanel* VerdictPanel;
  QTimer UpdateProgressTimer;

  // ---- Own fields
  QString ConfigPath;
  // Where a language file is looked for, in order.
  QStringList LanguagePaths;
  int32_t LanguageCode = 0;  // the texts in force: 0 English, 1 Russian, -1 the language file
  // The code of the language in force ("en", "ru"): its plural rule and Qt's own texts follow it.
  QString LanguageTag = QStringLiteral("en");
  int WheelZoomRest = 0;  // wheel turn not yet a whole notch (touchpads send small steps)
  // The control that had the focus when the run began, or the list when the run checks a list
  // just loaded; the focus goes back to it at the run's end.
  QPointer<QWidget> FocusBeforeRun;
  // The clipboard is read through this, and only at a change notice; tests put a fake here.
  std::unique_ptr<TClipboardReader> ClipboardReader;
  // What the last read found: Paste and the command states use it and never ask again.
  TClipboardContent ClipboardContent;
  QString ClipboardDigest;  // digest-like text last taken from the clipboard
  QString ClipboardNote;    // what the status bar last said about the followed digest's rows
  // Colours as the settings record keeps them (see core/settings_record.h).
  uint32_t FontColor = kSystemTextColor;
  uint32_t ListColor = kSystemWindowColor;
  uint32_t BandColor = kDefaultBandColor;
  uint32_t DuplicateColor = kDefaultDuplicateColor;
  uint32_t MatchColor = kDefaultMatchColor;
  int32_t NumCPUs = 1;
  int32_t SortColumn = -1;
  bool SortDescending = false;
  int32_t SettledRows = 0;
  // The columns, by ID, whose width the user chose (stored at the last close, or set since): the
  // window never sizes them itself.
  std::bitset<kColumnCount> UserColumnWidths;
  // The columns' widths in a new window. A column the window sizes itself is stored with its first
  // width, so a stored first width is the window's, never the user's: a window closed before its
  // first run, or by a version that did not size digest columns, still sizes them.
  static constexpr int kFirstColumnWidths[kColumnCount] = {250, 130, 130, 130, 200, 200, 200};
  bool SizingColumns = false;  // a column is being sized by the window, not by the user
  int64_t TotalSize = 0;
  // Counted with TotalSize, so the verdict panel never walks the rows itself.
  TVerdictCounts Verdicts;
  bool Busy = false;
  QElapsedTimer RunStartTicks;
  TListLook Look;
  QString CopyText;  // Copy's caption before the algorithm's name
  // The title of the colour dialog Font... opens after the font dialog.
  QString FontColorTitle = QStringLiteral("Font Color");
  TStatusWords StatusWords;
  TMatchWords MatchWords;
  // Heads the message naming dropped or pasted paths too long for the system; %1 is the longest
  // path it takes, in bytes.
  QString LongPathsHeading = QStringLiteral("These paths are longer than the system takes (%1 bytes) and were left out:");
  // Where the walk of dropped or named paths found no thread to run on (a limit on processes).
  QString NoThreadText = QStringLiteral("The files could not be added: the system started no thread to add them.");
  TFileList FileList;
  // The workers' runs over FileList; the 50 ms timer shows their progress.
  TWorkerRun WorkerRun{*this, FileList};
  int32_t JobCount = 0;

  // The Save dialog: what it proposes, its two file types and the type last chosen.
  TSaveProposal SaveProposal;
  int SaveFilterIndex = 1;
  // The checksum list loaded last, whose digests the rows were checked against; empty after
  // Clear All.
  QString CheckedListPath;
  // The first row of the run of Find New Files going on; none for any other run.
  std::optional<size_t> NewRowsFrom;
  // How the list being checked was read: at the end of its check the status bar says what its
  // digests told. None for any other run.
  std::optional<TListDecision> CheckedListDecision;
  // The verdict of the signature of the list loaded last; none while it is being checked, and
  // after Clear All.
  std::optional<TSignatureVerdict> ListSignature;
  TSignatureWords SignatureWords;
  // The keyrings a signature is checked with, asked on the check's thread; tests give their own.
  TSignatureCheck::TKeyringsOf KeyringsOf = DefaultKeyrings;
  // The folder relative Paths are opened from and saved against: the folder VELK started in
  // (names on its command line), then the folder of the list loaded last. Clear All keeps it:
  // Undo may bring the list's rows back. Every other row holds a full path.
  QString RelativeBase;
  // The lines of the list loaded last that are no checksum lines, and those outside its signed
  // text, which the status bar tells in the language in force; 0 after Clear All.
  int64_t OtherLineCount = 0;
  int64_t OutsideLineCount = 0;
  TPluralText OtherLinesWords = OtherLinesForms();
  TPluralText OutsideLinesWords = OutsideLinesForms();
  // "… and 3 more" under the first names a question lists.
  TPluralText MoreFilesWords = MoreFilesForms();
  // The question before a change of algorithm or encoding drops Targets.
  TDropTargetsWords DropTargetsWords = DropTargetsForms();
  // The words of the other questions, errors and notes.
  TMessageWords Messages;
  // The applied algorithm and encoding, set by cbAlgorithmSelect (also after a list load or
  // the settings moved the boxes) and read by everything else. The letter case stays with
  // Uppercase Hashes' check mark, which the settings record saves.
  TDigestChoice Choice;
  int AboutCount = 0;  // how often the About box was shown
  // The last step Undo takes back, and what a Clear All or a change of algorithm reset beside
  // its rows: Undo gives the user the list as it was, checked against the same list, proposed
  // under its name and in its order.
  TUndoStep Undo;
  struct TClearedFields {
    QString CheckedListPath;
    int64_t OtherLineCount = 0;
    int64_t OutsideLineCount = 0;
    TSaveProposal SaveProposal;
    int32_t SortColumn = -1;
    bool SortDescending = false;
    std::optional<TSignatureVerdict> ListSignature;
  } Cleared;

  std::unique_ptr<TDialogs> Dialogs;
  std::unique_ptr<TShell> Shell;
  std::unique_ptr<TTaskbarProgress> Taskbar;
  std::unique_ptr<QTranslator> QtTexts;
  QStringList Arguments;
  bool ClosingFlag = false;  // the window is going: set and read on its thread only
  bool Shown = false;
  bool TerminatedByError = false;
  bool PopupAutomatic = true;
  int64_t SelectedRows = 0;
  // Last, so that it goes first: it waits for its threads, which post to the window.
  TSignatureCheck SignatureCheck{this};
};

}  // namespace velk
