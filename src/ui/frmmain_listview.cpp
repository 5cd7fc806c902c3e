// The list's totals, duplicate runs and status bar, which follows every change of the selection,
// its columns found by their ID, and the digest columns as wide as whole digests.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <algorithm>

#include "core/list_totals.h"
#include "core/longest_digest.h"
#include "ui/frmmain.h"
#include "ui/icons.h"
#include "ui/program.h"

namespace velk {

void TfrmMain::UpdateTotalsAndDuplicates() {
  const TListTotals totals = UpdateListTotals(FileList);
  TotalSize = totals.Bytes;
  Verdicts = totals.Verdicts;
  UpdateVerdictPanel();
}

void TfrmMain::UpdateVerdictPanel() {
  const std::vector<TVerdictPart> parts = VerdictParts(Verdicts, StatusWords, QLocale::system());
  // Who signed the list comes first; it is never cut for the counts.
  const QString signature = SignatureHtml();
  // The first `count` parts, each after a dot of its state's colour.
  const auto html = [parts, signature](size_t count) {
    QStringList shown;
    for (size_t i = 0; i < count; ++i)
      shown.append(QStringLiteral("<span style=\"color:%1\">\u25CF</span>&nbsp;%2")
                       .arg(StateColor(parts[i].State).name(), parts[i].Text.toHtmlEscaped()));
    if (count < parts.size()) shown.append(QStringLiteral("\u2026"));
    const QString counts = shown.join(QStringLiteral(", "));
    return signature.isEmpty() ? counts : counts.isEmpty() ? signature : signature + QStringLiteral("; ") + counts;
  };
  // A panel too narrow for every part shows the first ones whole, with their dots; with a
  // signature, the signature alone and "…" at the least.
  const size_t fewest = signature.isEmpty() ? 1 : 0;
  const auto cut = [this, html, fewest, count = parts.size()](int width) {
    for (size_t shown = count; shown-- > fewest;)
      if (VerdictPanel->NeededWidth(html(shown)) <= width) return html(shown);
    return QString();
  };
  const TSignatureVerdict* const shown = ShownSignature();
  QString plain = VerdictPanelText(parts);
  if (shown) {
    const QString line = SignatureLine(*shown, SignatureWords);
    plain = plain.isEmpty() ? line : line + QStringLiteral("; ") + plain;
  }
  // The dots say nothing to a screen reader.
  VerdictPanel->SetWholeText(html(parts.size()), plain, cut);
  VerdictPanel->SetTip(shown ? SignatureTip(*shown, SignatureWords, QLocale::system()) : QString());
  VerdictPanel->setVisible(ShowsVerdict(Verdicts) || shown);
  FormResize();
}

void TfrmMain::UpdateStatusBar() {
  const QLocale locale = QLocale::system();
  const int64_t rows = Model->ItemCount();
  const int64_t selected = SelectedCount();
  int64_t selectedBytes = 0;
  if (selected >= rows) {
    selectedBytes = TotalSize;
  } else if (selected > 0) {
    // Walk the selection's ranges, never its rows one by one.
    for (const QItemSelectionRange& range : ListView->selectionModel()->selection())
      for (int r = range.top(); r <= range.bottom(); ++r) selectedBytes += std::max<int64_t>(FileList[size_t(r)].Size, 0);
  }
  StatusPanel0->SetWholeText(SelectionPanelText(selected, selectedBytes, StatusWords, locale));
  const QString list = ListPanelText(rows, TotalSize, StatusWords, locale);
  QStringList notes;
  if (OtherLineCount > 0) notes.append(OtherLinesText(OtherLineCount, OtherLinesWords, StatusWords.Rule));
  if (OutsideLineCount > 0) notes.append(OutsideLinesText(OutsideLineCount, OutsideLinesWords, StatusWords.Rule));
  const QString note = notes.join(QStringLiteral("; "));
  StatusPanel1->SetWholeText(note.isEmpty() ? list : list.isEmpty() ? note : list + QStringLiteral("; ") + note);
}

void TfrmMain::ListViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  for (const QItemSelectionRange& range : selected) SelectedRows += range.height();
  for (const QItemSelectionRange& range : deselected) SelectedRows -= range.height();
  if (Busy) return;
  statusBar()->clearMessage();  // a note about the last check gives way to the selection's totals
  UpdateStatusBar();
  UpdateCommandStates();
}

int TfrmMain::ColumnIndexById(int id) const {
  if (!IsColumn(id))
    throw TVelkError(QStringLiteral("Internal error: Unknown column ID (%1).").arg(id));
  return ListView->header()->visualIndex(id);
}

void TfrmMain::FitDigestColumns() {
  // As many rows as Qt measures to size a column to its contents.
  constexpr qsizetype kMeasuredRows = 1000;
  QHeaderView* header = ListView->header();
  for (const TColumnId id : {lcDigest, lcTarget}) {
    if (UserColumnWidths.test(size_t(id))) continue;
    const qsizetype row = LongestDigestRow(FileList, id, std::min<qsizetype>(SettledRows, kMeasuredRows));
    if (row < 0) continue;
    const int whole = ListView->sizeHintForIndex(Model->index(int(row), id)).width();
    const QScopedValueRollback sizing(SizingColumns, true);
    header->resizeSection(id, std::min(whole, ListView->viewport()->width()));
  }
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Guard([this] { FormResize(); });
}

void TfrmMain::FormResize() { StatusPanels->Arrange(); }

}  // namespace velk
