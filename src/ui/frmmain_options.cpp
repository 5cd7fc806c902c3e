// The view options: what the check marks of the Options menu and the colours govern, and the
// list font with its zoom.
#include <QFontInfo>
#include <QGuiApplication>
#include <QWheelEvent>
#include <algorithm>

#include "core/choice_change.h"
#include "core/font_zoom.h"
#include "ui/color_value.h"
#include "ui/frmmain.h"
#include "ui/list_font.h"

namespace velk {

void TfrmMain::ApplyViewOptions() {
  const bool onTop = miAlwaysOnTop->isChecked();
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != onTop) {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window until it is shown again
    if (visible) show();
  }
  ToolBar->setVisible(miShowToolbar->isChecked());
  UpdateCommandStates();  // Show Encoding is offered only with the toolbar
  cbEncodingAction->setVisible(miShowEncoding->isChecked());
  Look.ExactSizes = miExactSizes->isChecked();
  Look.Gridlines = miShowGridlines->isChecked();
  Look.Shades.BandedRows = miBandedRows->isChecked();
  ListView->viewport()->update();
}

void TfrmMain::miAlwaysOnTopClick() { ApplyViewOptions(); }

void TfrmMain::miUppercaseHashesClick() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  SetDigestLetterCase(FileList, miUppercaseHashes->isChecked());
  ForgetUndo();  // the rows it holds keep the old letter case
  ListView->viewport()->update();
  UpdateCommandStates();
  QGuiApplication::restoreOverrideCursor();
}

void TfrmMain::miExactSizesClick() {
  ApplyViewOptions();
  UpdateStatusBar();
}

void TfrmMain::miShowToolbarClick() { ApplyViewOptions(); }
void TfrmMain::miShowEncodingClick() { ApplyViewOptions(); }
void TfrmMain::miShowGridlinesClick() { ApplyViewOptions(); }
void TfrmMain::miBandedRowsClick() { ApplyViewOptions(); }

void TfrmMain::miFontClick() {
  // The dialog opens on the face and style the list is drawn in, so OK without a change keeps them.
  QFont font = FontAsDrawn(ListView->font());
  if (!Dialogs->ChooseFont(this, font)) return;
  // The dialog offers any size; the list takes 5 to 75 points, as zooming does.
  if (font.pointSize() > 0) font.setPointSize(std::clamp(font.pointSize(), kMinFontPoints, kMaxFontPoints));
  SetListFont(font);
  // Qt's font dialog has no colour: it is asked for next, and cancelling it keeps the font chosen.
  QColor color = ListView->palette().color(QPalette::Text);
  const QColor before = color;
  if (Dialogs->ChooseColor(this, color, FontColorTitle) && color != before)
    FontColor = ValueFromColor(color);  // an unchanged system colour keeps following the desktop
  ApplyColors();
}

void TfrmMain::miColorClick(int index) {
  uint32_t* const values[] = {&FontColor, &ListColor, &BandColor, &DuplicateColor, &MatchColor};
  const QPalette palette = ListView->palette();
  const QColor shown[] = {palette.color(QPalette::Text), palette.color(QPalette::Base), Look.BandColor,
                          Look.DuplicateColor, Look.MatchColor};
  QColor color = shown[index];
  if (!Dialogs->ChooseColor(this, color, QString())) return;
  *values[index] = ValueFromColor(color);
  ApplyColors();
}

bool TfrmMain::FormMouseWheel(const QWheelEvent& event) {
  if (!(event.modifiers() & Qt::ControlModifier)) return false;
  WheelZoomRest += event.angleDelta().y();
  for (; WheelZoomRest >= QWheelEvent::DefaultDeltasPerStep; WheelZoomRest -= QWheelEvent::DefaultDeltasPerStep)
    ZoomListFont(+1);
  for (; WheelZoomRest <= -QWheelEvent::DefaultDeltasPerStep; WheelZoomRest += QWheelEvent::DefaultDeltasPerStep)
    ZoomListFont(-1);
  return true;  // the list does not scroll while its font is zoomed
}

void TfrmMain::ZoomListFont(int step) {
  const int points = ListFontPoints();
  const int zoomed = ZoomedFontPoints(points, step);
  if (zoomed == points) return;
  QFont font = ListView->font();
  font.setPointSize(zoomed);
  SetListFont(font);
}

void TfrmMain::SetListFont(const QFont& font) {
  ListView->setFont(font);
  const int side = StateIconSide(QFontInfo(font).pixelSize());
  ListView->setIconSize(QSize(side, side));
  FitDigestColumns();
}

int TfrmMain::ListFontPoints() const {
  const QFont font = ListView->font();
  return font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / ListView->logicalDpiY());
}

void TfrmMain::ApplyColors() {
  QPalette palette = ListView->palette();
  const QPalette system = QPalette();  // the desktop's, for colours that follow it
  palette.setColor(QPalette::Text, ColorFromValue(FontColor, system));
  palette.setColor(QPalette::Base, ColorFromValue(ListColor, system));
  ListView->setPalette(palette);
  Look.BandColor = RowShadeColor(BandColor, kDefaultBandColor, palette, kRowShadeShare);
  Look.DuplicateColor = RowShadeColor(DuplicateColor, kDefaultDuplicateColor, palette, kRowShadeShare);
  Look.MatchColor = RowShadeColor(MatchColor, kDefaultMatchColor, palette, kMatchShadeShare);
  const QColor swatchColors[] = {palette.color(QPalette::Text), palette.color(QPalette::Base), Look.BandColor,
                                 Look.DuplicateColor, Look.MatchColor};
  for (int i = 0; i < 5; ++i) miColorItems[i]->setIcon(MakeColorSwatch(swatchColors[i]));
  ListView->viewport()->update();
}

}  // namespace velk
