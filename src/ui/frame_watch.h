#pragma once
// A window manager puts its frame around a window only once the window is shown, and tells how
// far it reaches (_NET_FRAME_EXTENTS on X11) a moment later: until then the window cannot know
// where its title bar will be.

#include <QMargins>
#include <functional>
#include <optional>

class QWindow;

namespace velk {

// How far the frame reaches beyond the window on each side; none while that is not known (no
// frame yet, or none at all).
std::optional<QMargins> KnownFrameExtents(const QWindow& window);

// Calls `framed` with the frame's extents at the first expose or move of `window` at which they
// are known, once; never for a window no manager frames.
void WhenFramed(QWindow& window, std::function<void(const QMargins&)> framed);

}  // namespace velk
