#include "ui/list_item_delegate.h"

#include <QPainter>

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

void TListItemDelegate::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.data(TFileListModel::IndentRole).toBool()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The indent is the cell's own background and selection, with the content moved right.
  QStyleOptionViewItem shifted = option;
  initStyleOption(&shifted, index);
  const int indent = option.decorationSize.width() + 4;
  QStyleOptionViewItem gap = shifted;
  gap.rect.setWidth(indent);
  gap.text.clear();
  gap.icon = QIcon();
  gap.features &= ~QStyleOptionViewItem::HasDecoration;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : nullptr;
  if (style) style->drawControl(QStyle::CE_ItemViewItem, &gap, painter, widget);
  shifted.rect.adjust(indent, 0, 0, 0);
  if (style) style->drawControl(QStyle::CE_ItemViewItem, &shifted, painter, widget);
}

}  // namespace velk
