#pragma once
// Paints the first column one icon width further right for a duplicate that is not the
// first of its run, so each run shows its first file flush and the others indented.

#include <QStyledItemDelegate>

namespace velk {

class TListItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velk
