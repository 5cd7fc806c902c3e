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
  EnableCommand(miShowEncoding, miShowToolbar->isChecked());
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
  Look.BandColor = ColorFromValue(BandColor, palette);
  Look.DuplicateColor = ColorFromValue(DuplicateColor, palette);
  Look.MatchColor = ColorFromValue(MatchColor, palette);
  ListView->viewport()->update();
}

}  // namespace velk
