#pragma once
// What window tests and window benchmarks may read in the main window, and the little they
// drive that no command reaches. Everything else they do through the window's commands.

#include <QStringList>
#include <memory>

#include "ui/frmmain.h"

namespace velk {

// A command of the window's table (TCommandId), or one of the other actions below, named as the
// window names them.
using TWindowCommand = int;
enum TWindowAction {
  mi0 = kCommandCount, mi1, mi2, mi3, mi4,  // the colour commands 0... to 4...
  cbEncodingAction,                         // the encoding box's place in the toolbar
  miFile, miOptions, miColors, miLanguage, miHelp,  // the menus' own actions: menu() is the menu
  kWindowCommandCount
};

class TfrmMainProbe {
 public:
  explicit TfrmMainProbe(TfrmMain& window) : Window(window) {}

  // ---- Read
  const TFileList& Rows() const { return Window.FileList; }
  int32_t SettledRows() const { return Window.SettledRows; }
  bool Running() const { return Window.Running(); }
  // The run still walks the paths it was given on its own thread.
  bool Adding() const { return Window.WorkerRun.Adding(); }
  bool Busy() const { return Window.Busy; }
  bool Terminated() const { return Window.Terminated(); }
  // The controls a user handles: the list (selecting, scrolling, moving columns), the boxes,
  // the toolbar, the popup menu and every command.
  QTreeView* ListView() const { return Window.ListView; }
  QComboBox* AlgorithmBox() const { return Window.cbAlgorithm; }
  QComboBox* EncodingBox() const { return Window.cbEncoding; }
  QToolBar* ToolBar() const { return Window.ToolBar; }
  QMenu* PopupMenu() const { return Window.PopupMenu; }
  QAction* Action(TWindowCommand command) const;
  const TFileListModel& Model() const { return *Window.Model; }
  const TListLook& Look() const { return Window.Look; }
  // 0 the selection's panel, 1 the list's.
  QString StatusPanelText(int panel) const;
  // The verdict panel's text without its coloured dots, as a screen reader reads it, and
  // whether the panel is shown.
  QString VerdictPanelText() const;
  bool VerdictPanelShown() const;
  QString VerdictPanelHtml() const;
  QString VerdictPanelTip() const;
  // The bar's panels as the window placed them.
  const TStatusPanels& StatusBarPanels() const { return *Window.StatusPanels; }
  TRowRanges SelectedRanges() const { return Window.SelectedRanges(); }
  int64_t SelectedCount() const { return Window.SelectedCount(); }
  int SortColumn() const { return Window.SortColumn; }
  bool SortDescending() const { return Window.SortDescending; }
  int ColumnIndexById(int id) const { return Window.ColumnIndexById(id); }
  int ListFontPoints() const { return Window.ListFontPoints(); }
  const TDigestChoice& Choice() const { return Window.Choice; }
  QString ClipboardDigest() const { return Window.ClipboardDigest; }
  // The colours as the settings record keeps them, in the order of the colour commands.
  uint32_t Color(int index) const;
  TSettingsRecord Settings() const { return Window.CollectSettings(); }
  QString ConfigPath() const { return Window.ConfigPath; }
  const TSaveProposal& SaveProposal() const { return Window.SaveProposal; }
  int SaveFilterIndex() const { return Window.SaveFilterIndex; }
  // The language's texts that no control shows until they are used.
  QString LanguageTag() const { return Window.LanguageTag; }
  const TStatusWords& StatusWords() const { return Window.StatusWords; }
  const TMatchWords& MatchWords() const { return Window.MatchWords; }
  const TPluralText& OtherLinesWords() const { return Window.OtherLinesWords; }
  QString FontColorTitle() const { return Window.FontColorTitle; }
  QString LongPathsHeading() const { return Window.LongPathsHeading; }

  // ---- Drive
  // `rows` as a finished run leaves them, unsorted.
  void ShowRows(TFileList rows);
  // The clipboard read through `reader` from now on.
  void SetClipboardReader(std::unique_ptr<TClipboardReader> reader) { Window.UseClipboardReader(std::move(reader)); }
  // A language file looked for at `paths` instead of beside the program and in its settings folder.
  void SetLanguagePaths(const QStringList& paths) { Window.LanguagePaths = paths; }
  // The run's progress shown now, as the progress timer shows it every 50 ms.
  void ShowProgress() { Window.UpdateProgressTimerTimer(); }
  // The runs' threads started through `starter`, which may refuse them as the system does.
  void StartThreadsWith(TThreadStarter starter) { Window.WorkerRun.StartThreadsWith(std::move(starter)); }
  // Runs with Enable Multithreading take `count` workers, as on a processor of `count` threads.
  void SetProcessorCount(int count) { Window.NumCPUs = count; }
  // A loaded list's signature checked with `keyrings` instead of the user's and the system's.
  void SetKeyrings(const TKeyrings& keyrings) {
    Window.KeyringsOf = [keyrings] { return keyrings; };
  }
  // Column captions blanked, so a picture of the header shows its sort arrow alone.
  void ClearColumnCaptions();

 private:
  TfrmMain& Window;
};

}  // namespace velk
