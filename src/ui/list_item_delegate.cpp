/*
 * Paints and tips the list's cells. paint draws the cell through PaintCell, then its right and
 * bottom edges when Look.Gridlines is set. PaintedOption alone moves a row whose IndentRole is
 * true to the right, and both PaintCell and TipAt use it, so a tip tests the same rectangles that
 * were drawn. helpEvent sends tooltip events to TipAt and shows or hides the tip it gets.
 */
#include "ui/list_item_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/file_list_model.h"

namespace velk {

void TListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  PaintCell(painter, option, index);
  if (!Look.Gridlines) return;
  // The right and bottom edges of every cell: together they draw the grid.
  painter->save();
  painter->setPen(option.palette.color(QPalette::Mid));
  painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

namespace {

// The icon's width plus 4 pixels: 16-pixel icons give a 20-pixel indent.
int IndentOf(const QStyleOptionViewItem& option) { return option.decorationSize.width() + 4; }

}  // namespace

QStyleOptionViewItem TListItemDelegate::PaintedOption(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const {
  QStyleOptionViewItem painted = option;
  initStyleOption(&painted, index);
  // Only the left edge moves, so the content is narrowed rather than pushed past the cell's right
  // edge.
  if (index.data(TFileListModel::IndentRole).toBool()) painted.rect.adjust(IndentOf(option), 0, 0, 0);
  return painted;
}

QString TListItemDelegate::TipAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                 const QPoint& position) const {
  const QStyleOptionViewItem painted = PaintedOption(option, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // A pointer over the state icon gets the state's text instead of the cell's.
  if (painted.features & QStyleOptionViewItem::HasDecoration &&
      style->subElementRect(QStyle::SE_ItemViewItemDecoration, &painted, widget).contains(position))
    return index.data(TFileListModel::StateTextRole).toString();
  const QString whole = index.data(Qt::ToolTipRole).toString();
  // The first column always gets its whole tip, cut off or not.
  if (index.column() == lcName) return whole;
  // The style draws the text within its rectangle less a margin on each side, and elides
  // what is wider.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &painted, widget).width() - 2 * margin;
  // With a margin of 3, a 120-pixel text rectangle leaves 114 pixels: a 130-pixel text gets the
  // whole text as its tip, and a 110-pixel one gets none.
  return painted.fontMetrics.horizontalAdvance(painted.text) > room ? whole : QString();
}

bool TListItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  // Anything but a tooltip over a valid cell is left to the base delegate.
  if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString tip = TipAt(option, index, event->pos());
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
  // The event is accepted only when a tip is shown; an empty tip hides any tip still showing.
  event->setAccepted(!tip.isEmpty());
  return !tip.isEmpty();
}

void TListItemDelegate::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Rows without an indent are painted by the base delegate unchanged.
  if (!index.data(TFileListModel::IndentRole).toBool()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The indent is the cell's own background and selection, with the content moved right.
  QStyleOptionViewItem shifted = PaintedOption(option, index);
  const int indent = IndentOf(option);
  QStyleOptionViewItem gap = shifted;
  // The gap is moved back to the cell's original left edge and is as wide as the indent, with no
  // text or icon, so only background and selection are drawn there.
  gap.rect.adjust(-indent, 0, 0, 0);
  gap.rect.setWidth(indent);
  gap.text.clear();
  gap.icon = QIcon();
  gap.features &= ~QStyleOptionViewItem::HasDecoration;
  const QWidget* widget = option.widget;
  // Both draws need the widget's style.
  QStyle* style = widget ? widget->style() : nullptr;
  if (style) style->drawControl(QStyle::CE_ItemViewItem, &gap, painter, widget);
  if (style) style->drawControl(QStyle::CE_ItemViewItem, &shifted, painter, widget);
}

}  // namespace velk
