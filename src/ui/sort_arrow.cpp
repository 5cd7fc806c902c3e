/*
 * Sets the list header's sort arrow so that it points the way asked, whichever order the style
 * draws which way. OrderDrawingUp paints the style's arrow for one order into a small transparent
 * image and hands it to ArrowDirectionIn, which reads the direction from the widths of the first
 * and last drawn lines; ShowSortArrow asks anew on each call and picks the order from that.
 */
#include "ui/sort_arrow.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

namespace velk {
namespace {

// The order whose arrow points up in `header`'s style, found by drawing the arrow once.
Qt::SortOrder OrderDrawingUp(const QHeaderView* header) {
  // QHeaderView hands the style SortDown for Qt::AscendingOrder.
  QStyleOptionHeader option;
  option.initFrom(header);
  option.rect = QRect(0, 0, 24, 24);
  option.sortIndicator = QStyleOptionHeader::SortDown;
  QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    header->style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &painter, header);
  }
  // Since SortDown is what Ascending shows, an arrow read as down makes Descending the order drawn
  // up; an arrow read as up, or none found, yields Ascending.
  return ArrowDirectionIn(image) == adDown ? Qt::DescendingOrder : Qt::AscendingOrder;
}

}  // namespace

std::optional<TArrowDirection> ArrowDirectionIn(const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  int firstWidth = -1, lastWidth = -1;
  for (int y = 0; y < pixels.height(); ++y) {
    const QRgb background = pixels.pixel(0, y);
    int left = -1, right = -1;
    for (int x = 0; x < pixels.width(); ++x)
      if (pixels.pixel(x, y) != background) {
        if (left < 0) left = x;
        right = x;
      }
    if (left < 0) continue;
    if (firstWidth < 0) firstWidth = right - left + 1;
    lastWidth = right - left + 1;
  }
  if (firstWidth < 0 || firstWidth == lastWidth) return std::nullopt;
  return firstWidth < lastWidth ? adUp : adDown;
}

void ShowSortArrow(QHeaderView* header, int logicalIndex, TArrowDirection direction) {
  const Qt::SortOrder up = OrderDrawingUp(header);
  const Qt::SortOrder down = up == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  header->setSortIndicator(logicalIndex, direction == adUp ? up : down);
  header->setSortIndicatorShown(true);
}

void HideSortArrow(QHeaderView* header) { header->setSortIndicatorShown(false); }

}  // namespace velk
