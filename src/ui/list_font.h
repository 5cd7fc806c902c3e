#pragma once
// The list font against the fonts this desktop has: a stored face that is not installed, and
// the style a font dialog has to be told.

#include <QFont>

namespace velk {

// `font` itself when its face is installed; otherwise the same font in the system's fixed-pitch
// face. A missing face would otherwise be matched to a proportional one, whose digests no
// longer line up, and that face would be what the font dialog and the settings file get.
QFont InstalledListFont(QFont font);

// `font` with the family and style name it is drawn in. A font dialog given a font without a
// style name preselects the face's first style, an oblique one for some monospaced faces.
QFont FontAsDrawn(const QFont& font);

}  // namespace velk
