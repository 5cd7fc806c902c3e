#pragma once
// Paints the first column one icon width further right for a duplicate that is not the
// first of its run, so each run shows its first file flush and the others indented; and the
// grid lines while Show Gridlines is on. Its tips: the whole text of a cell that is cut off,
// the path over the first cell's text and the verdict over its state icon.

#include <QStyledItemDelegate>

namespace velk {

struct TListLook;

class TListItemDelegate : public QStyledItemDelegate {
 public:
  TListItemDelegate(const TListLook& look, QObject* parent) : QStyledItemDelegate(parent), Look(look) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // The tip for a pointer at `position` (viewport coordinates) over the cell; empty for none.
  QString TipAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& position) const;

 private:
  // The cell as it is painted: the style's options, with a duplicate's content moved right.
  QStyleOptionViewItem PaintedOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

  const TListLook& Look;
};

}  // namespace velk
