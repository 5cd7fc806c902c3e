/*
 * Gives tests the main window's actions, panel texts and colours, and the few steps they drive
 * directly. Action maps a window command number to a QAction. Numbers below kCommandCount go
 * through the window's command table, and the rest index a fixed list of colour, encoding and menu
 * actions. ShowRows puts a finished run's rows in place under a busy frame.
 */
#include "window_probe.h"

#include <QLabel>
#include <QMenu>
#include <iterator>

#include "ui/busy_frame.h"

namespace velk {

QAction* TfrmMainProbe::Action(TWindowCommand command) const {
  const TfrmMain& w = Window;
  if (command < kCommandCount) return w.*TfrmMain::Commands()[size_t(command)].Member;
  QAction* const others[] = {w.miColorItems[0], w.miColorItems[1], w.miColorItems[2], w.miColorItems[3],
                             w.miColorItems[4], w.cbEncodingAction,
                             w.miFile->menuAction(), w.miOptions->menuAction(), w.miColors->menuAction(),
                             w.miLanguage->menuAction(), w.miHelp->menuAction()};
  // One entry per TWindowAction after the table; adding an action without a place here fails to
  // compile.
  static_assert(std::size(others) == size_t(kWindowCommandCount) - size_t(kCommandCount));
  // For example, mi2 is kCommandCount + 2 and picks miColorItems[2].
  return others[command - kCommandCount];
}

QString TfrmMainProbe::StatusPanelText(int panel) const {
  return (panel == 0 ? Window.StatusPanel0 : Window.StatusPanel1)->WholeText();
}

QString TfrmMainProbe::VerdictPanelText() const { return Window.VerdictPanel->accessibleName(); }

bool TfrmMainProbe::VerdictPanelShown() const { return !Window.VerdictPanel->isHidden(); }

QString TfrmMainProbe::VerdictPanelHtml() const { return Window.VerdictPanel->WholeText(); }

QString TfrmMainProbe::VerdictPanelTip() const { return Window.VerdictPanel->toolTip(); }

uint32_t TfrmMainProbe::Color(int index) const {
  const uint32_t colors[] = {Window.FontColor, Window.ListColor, Window.BandColor, Window.DuplicateColor,
                             Window.MatchColor};
  return colors[index];
}

void TfrmMainProbe::ShowRows(TFileList rows) {
  const TBusyFrame frame(Window);
  // Sort and undo are cleared first, so neither refers to the rows being replaced.
  Window.ClearSort();
  Window.ForgetUndo();
  Window.FileList = std::move(rows);
  Window.SettleRows();
}

void TfrmMainProbe::ClearColumnCaptions() {
  for (int id = 0; id < kColumnCount; ++id) Window.Model->SetCaption(id, QString());
}

}  // namespace velk
