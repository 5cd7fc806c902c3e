#include "ui/frame_watch.h"

#include <QEvent>
#include <QWindow>
#include <algorithm>

namespace velk {
namespace {

// Lives as a child of the window it watches, and goes once it has called back.
class TFrameWatch : public QObject {
 public:
  TFrameWatch(QWindow& window, std::function<void(const QMargins&)> framed)
      : QObject(&window), Window(window), Framed(std::move(framed)) {
    Window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &Window || (event->type() != QEvent::Expose && event->type() != QEvent::Move)) return false;
    const std::optional<QMargins> extents = KnownFrameExtents(Window);
    if (!extents) return false;
    Window.removeEventFilter(this);
    deleteLater();
    Framed(*extents);
    return false;
  }

 private:
  QWindow& Window;
  std::function<void(const QMargins&)> Framed;
};

}  // namespace

std::optional<QMargins> KnownFrameExtents(const QWindow& window) {
  // Asked before the manager has put the window into its frame, Qt's xcb platform can measure
  // negative extents, which no frame has.
  const QMargins extents = window.frameMargins();
  if (extents.isNull() || std::min({extents.left(), extents.top(), extents.right(), extents.bottom()}) < 0) return {};
  return extents;
}

void WhenFramed(QWindow& window, std::function<void(const QMargins&)> framed) {
  new TFrameWatch(window, std::move(framed));
}

}  // namespace velk
