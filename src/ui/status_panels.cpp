/*
 * Lays out a row of status labels. Each TStatusPanel keeps its whole text, that text's measured
 * width and an optional cutter, and calls back into TStatusPanels::Arrange whenever its text
 * changes. Arrange splits the row's width with ShareStatusBar and places each visible panel, which
 * then shows its whole text, the cutter's text or an elided plain form, with the plain text moved
 * into its tip when cut.
 */
#include "ui/status_panels.h"

#include <climits>

#include "core/status_widths.h"

namespace velk {

TStatusPanel::TStatusPanel(QWidget* parent, Qt::TextFormat format, std::function<void()> changed)
    : QLabel(parent), Format(format), Changed(std::move(changed)) {
  setTextFormat(format);
}

void TStatusPanel::SetWholeText(const QString& text, const QString& plain, TCut cut) {
  Cut = std::move(cut);
  // The cutter is kept even when the text is unchanged; an unchanged text skips measuring and the
  // call back.
  if (text == Whole && plain == Plain) return;
  Whole = text;
  Plain = plain;
  setTextFormat(Format);
  setText(Whole);
  Needed = Whole.isEmpty() ? 0 : sizeHint().width();
  setAccessibleName(Plain);
  Changed();
}

int TStatusPanel::NeededWidth(const QString& text) const {
  // Measured on a separate label so this panel's shown text and format stay as they are.
  QLabel measure;
  measure.setFont(font());
  measure.setTextFormat(Format);
  measure.setText(text);
  return measure.sizeHint().width();
}

void TStatusPanel::Place(int x, int width) {
  setGeometry(x, 0, width, parentWidget()->height());
  const bool whole = width >= Needed;
  const QString cut = whole || !Cut ? QString() : Cut(width);
  // Only the elided fallback is a cut of Plain, so it alone is shown as plain text, even in a
  // rich-text panel.
  setTextFormat(whole || !cut.isEmpty() ? Format : Qt::PlainText);
  setText(whole ? Whole : !cut.isEmpty() ? cut : fontMetrics().elidedText(Plain, Qt::ElideRight, contentsRect().width()));
  ShownWhole = whole;
  ShowTip();
}

void TStatusPanel::SetTip(const QString& tip) {
  Tip = tip;
  ShowTip();
}

void TStatusPanel::ShowTip() {
  if (ShownWhole) setToolTip(Tip);
  else setToolTip(Tip.isEmpty() ? Plain : Plain + QStringLiteral("\n\n") + Tip);
}

TStatusPanels::TStatusPanels(QWidget* parent)
    : QWidget(parent),
      Selection(new TStatusPanel(this, Qt::PlainText, [this] { Arrange(); })),
      List(new TStatusPanel(this, Qt::PlainText, [this] { Arrange(); })),
      Verdict(new TStatusPanel(this, Qt::RichText, [this] { Arrange(); })),
      Note(new TStatusPanel(this, Qt::PlainText, [this] { Arrange(); })) {
  // The status bar draws its message under this row; the row's own note covers it.
  setAutoFillBackground(true);
  setMinimumWidth(1);
  setMinimumHeight(fontMetrics().height());
  Verdict->hide();
}

void TStatusPanels::HoldForRun(bool running, const QString& widestList) {
  Running = running;
  WidestListWidth = running ? List->NeededWidth(widestList) : 0;
  Arrange();
}

void TStatusPanels::Arrange() {
  // Six pixels at 96 dpi, scaled with the screen: at 144 dpi the gap is 9.
  const int gap = qRound(6 * logicalDpiX() / 96.0);
  const bool note = !Note->WholeText().isEmpty();
  const bool verdict = !Verdict->isHidden();
  const int gaps = (note ? 0 : gap) + (verdict ? gap : 0);
  const int list = note ? 0 : std::max(List->NeededWidth(), Running ? WidestListWidth : 0);
  // While running, the selection's panel passes INT_MAX as its need; with a note, the note's need
  // stands in the first place and the list asks for nothing.
  const int first = note ? Note->NeededWidth() : Running ? INT_MAX : Selection->NeededWidth();
  const TStatusWidths widths = ShareStatusBar(width() - gaps, first, list, verdict ? Verdict->NeededWidth() : 0);
  Note->setVisible(note);
  Selection->setVisible(!note);
  List->setVisible(!note);
  if (note) {
    Note->Place(0, widths.Selection + widths.List);
  } else {
    Selection->Place(0, widths.Selection);
    List->Place(widths.Selection + gap, widths.List);
  }
  if (verdict) Verdict->Place(width() - widths.Verdict, widths.Verdict);
}

void TStatusPanels::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

}  // namespace velk
