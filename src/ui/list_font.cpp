#include "ui/list_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace velk {

QFont InstalledListFont(QFont font) {
  if (QFontDatabase::hasFamily(font.family())) return font;
  // The system font's family is often an alias ("monospace") that no dialog lists: take the
  // installed face it stands for.
  font.setFamily(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
  return font;
}

QFont FontAsDrawn(const QFont& font) {
  const QFontInfo info(font);
  QFont drawn = font;
  drawn.setFamily(info.family());
  drawn.setStyleName(info.styleName());
  return drawn;
}

}  // namespace velk
