#pragma once
// Paints the first column one icon width further right for a duplicate that is not the
// first of its run, so each run shows its first file flush and the others indented; and the
// grid lines while Show Gridlines is on.

#include <QStyledItemDelegate>

namespace velk {

struct TListLook;

class TListItemDelegate : public QStyledItemDelegate {
 public:
  TListItemDelegate(const TListLook& look, QObject* parent) : QStyledItemDelegate(parent), Look(look) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

  const TListLook& Look;
};

}  // namespace velk
