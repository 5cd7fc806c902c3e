#include "window_probe.h"

#include <QLabel>
#include <QMenu>
#include <iterator>

#include "ui/busy_frame.h"

namespace velk {

QAction* TfrmMainProbe::Action(TWindowCommand command) const {
  const TfrmMain& w = Window;
  QAction* const actions[] = {
      w.miLoadList, w.miAddFiles, w.miAddFolder, w.miRefreshAll, w.miSaveAs, w.miSelectVerified, w.miSelectFailed,
      w.miSelectDuplicates, w.miSelectAll, w.miInvertSelection, w.miClearAll, w.miExit, w.miAlwaysOnTop,
      w.miUppercaseHashes, w.miExactSizes, w.miSortByHash, w.miEnableMT, w.miFollowSelection, w.miShowToolbar,
      w.miShowEncoding, w.miShowGridlines, w.miBandedRows, w.miFont, w.mi0to4[0], w.mi0to4[1], w.mi0to4[2],
      w.mi0to4[3], w.mi0to4[4], w.miEnglish, w.miRussian, w.miVelkLng, w.miHomepage, w.miAbout, w.miOpen,
      w.miShowInFolder, w.miCopy, w.miCopyPath, w.miPaste, w.miSearchOnVirusTotal, w.miRemove, w.miMoveToRecycleBin,
      w.miStop, w.miUndo, w.cbEncodingAction, w.miFile->menuAction(), w.miOptions->menuAction(), w.miColors->menuAction(),
      w.miLanguage->menuAction(), w.miHelp->menuAction()};
  static_assert(std::size(actions) == kWindowCommandCount);
  return actions[command];
}

QString TfrmMainProbe::StatusPanelText(int panel) const {
  return (panel == 0 ? Window.StatusPanel0 : Window.StatusPanel1)->text();
}

QString TfrmMainProbe::VerdictPanelText() const { return Window.VerdictPanel->accessibleName(); }

bool TfrmMainProbe::VerdictPanelShown() const { return !Window.VerdictPanel->isHidden(); }

QString TfrmMainProbe::VerdictPanelHtml() const { return Window.VerdictPanel->text(); }

uint32_t TfrmMainProbe::Color(int index) const {
  const uint32_t colors[] = {Window.FontColor, Window.ListColor, Window.BandColor, Window.DuplicateColor,
                             Window.MatchColor};
  return colors[index];
}

void TfrmMainProbe::ShowRows(TFileList rows) {
  const TBusyFrame frame(Window);
  Window.ClearSort();
  Window.ForgetUndo();
  Window.FileList = std::move(rows);
  Window.SettleRows();
}

void TfrmMainProbe::ClearColumnCaptions() {
  for (int id = 0; id < kColumnCount; ++id) Window.Model->SetCaption(id, QString());
}

}  // namespace velk
