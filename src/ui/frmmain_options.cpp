// The view options: what the check marks of the Options menu and the colours govern.
#include <QFontInfo>

#include "ui/color_value.h"
#include "ui/frmmain.h"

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
  Look.Shades.BandedRows = miBandedRows->isChecked();
  ListView->viewport()->update();
}

void TfrmMain::SetListFont(const QFont& font) {
  ListView->setFont(font);
  // Four thirds of the font's pixel height, so the icons grow and shrink with the text.
  const int side = (QFontInfo(font).pixelSize() * 4 + 1) / 3;
  ListView->setIconSize(QSize(side, side));
}

void TfrmMain::ApplyColors() {
  QPalette palette = ListView->palette();
  const QPalette system = QPalette();  // the desktop's, for colours that follow it
  palette.setColor(QPalette::Text, ColorFromValue(FontColor, system));
  palette.setColor(QPalette::Base, ColorFromValue(ListColor, system));
  ListView->setPalette(palette);
  Look.BandColor = RowShadeColor(BandColor, kDefaultBandColor, palette);
  Look.DuplicateColor = RowShadeColor(DuplicateColor, kDefaultDuplicateColor, palette);
  Look.MatchColor = RowShadeColor(MatchColor, kDefaultMatchColor, palette);
  const QColor swatchColors[] = {palette.color(QPalette::Text), palette.color(QPalette::Base), Look.BandColor,
                                 Look.DuplicateColor, Look.MatchColor};
  for (int i = 0; i < 5; ++i) mi0to4[i]->setIcon(MakeColorSwatch(swatchColors[i]));
  ListView->viewport()->update();
}

}  // namespace velk
