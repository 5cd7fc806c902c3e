#pragma once
// The pictures of the window: the row state icons and the command images. Each command
// image comes from the desktop's icon theme when it has one, else from VELK's own SVG.

#include <QColor>
#include <QIcon>

namespace velk {

enum TCommandIcon { ciLoadList, ciAddFiles, ciAddFolder, ciRefreshAll, ciSaveAs, ciClearAll, ciCopy, ciCopyPath, ciPaste, ciWeb, ciStop };

QIcon AppIcon();
// By TFileState: none, verified, failed, error, new.
QIcon StateIcon(int state);
// The colour of the state icon's mark, for a dot that stands for the state in text.
QColor StateColor(int state);
QIcon CommandIcon(TCommandIcon icon);

}  // namespace velk
