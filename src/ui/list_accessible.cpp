/*
 * Presents a flat QTreeView that carries kTableViewProperty to screen readers as a table, with
 * TListAccessible answering for the view and TListCell for each column header and each cell.
 * Children are numbered with the header row first and then the cells row by row. TListAccessible
 * creates cells only when asked, registers each with QAccessible and keeps its id in Cells under
 * its child index, so a second request for the same position returns the same interface. A cell
 * stores only its row and column and reads the model, selection and geometry on every call. A
 * model change deletes every cached interface, and so does the destructor.
 */
#include "ui/list_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTreeView>
#include <QWindow>

namespace velk {
namespace {

// Children are numbered as QTreeView numbers them in the focus and selection events it sends:
// the column headers first, then the cells row by row.
int ChildIndex(int row, int column, int columns) { return (row + 1) * columns + column; }

// A column header (row -1) or a cell. It reads the view at its position whenever asked, so
// an interface a reader keeps across a sort reads the row now at that position.
class TListCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TListCell(QTreeView* view, int row, int column) : View(view), Row(row), Column(column) {}

  // Valid while the view lives and the position lies inside the model; a header's row of -1 always
  // passes the row test, so a header stays valid as long as its column exists.
  bool isValid() const override {
    return View && Column < View->model()->columnCount() && Row < View->model()->rowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return View->window()->windowHandle(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(View); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return Row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }

  // A header gives only its Name, from the model's header data; a cell prefers AccessibleTextRole
  // and falls back to the text it shows when the model gives no accessible text.
  QString text(QAccessible::Text t) const override {
    if (Row < 0) return t == QAccessible::Name ? View->model()->headerData(Column, Qt::Horizontal).toString() : QString();
    const QModelIndex index = Index();
    switch (t) {
      case QAccessible::Name: {
        const QString name = index.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
      }
      case QAccessible::Description: return index.data(Qt::AccessibleDescriptionRole).toString();
      default: return {};
    }
  }

  // Screen coordinates: a header is its section's viewport position and width at the header's full
  // height, mapped from the header's viewport; a cell is its visual rectangle, mapped from the
  // view's viewport.
  QRect rect() const override {
    if (Row < 0) {
      const QHeaderView* header = View->header();
      const QRect section(header->sectionViewportPosition(Column), 0, header->sectionSize(Column), header->height());
      return section.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    return View->visualRect(Index()).translated(View->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  // A header reports an empty state; a cell is invisible when it has been scrolled out of the
  // viewport.
  QAccessible::State state() const override {
    QAccessible::State state;
    if (Row < 0) return state;
    const QModelIndex index = Index();
    state.focusable = true;
    state.selectable = true;
    state.selected = View->selectionModel()->isSelected(index);
    state.focused = View->hasFocus() && View->currentIndex() == index;
    state.invisible = !View->viewport()->rect().intersects(View->visualRect(index));
    return state;
  }

  // Only body cells expose the table cell interface, so a header is never read as a cell of the
  // table.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface && Row >= 0 ? static_cast<QAccessibleTableCellInterface*>(this)
                                                               : nullptr;
  }

  bool isSelected() const override { return View->selectionModel()->isSelected(Index()); }
  // ChildIndex(-1, c, n) is c, so the table's child at the column's own index is that column's
  // header.
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {parent()->child(Column)}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return Column; }
  int rowIndex() const override { return Row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  bool IsOf(const QTreeView* view) const { return View == view; }
  int Position(int columns) const { return ChildIndex(Row, Column, columns); }

 private:
  QModelIndex Index() const { return View->model()->index(Row, Column); }

  QPointer<QTreeView> View;
  const int Row;
  const int Column;
};

class TListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TListAccessible(QTreeView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~TListAccessible() override { Forget(); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // One header row plus the rows, times the columns: 10 rows in 4 columns give 44 children.
  int childCount() const override { return (rowCount() + 1) * columnCount(); }

  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    // The check on zero columns also keeps the division below from dividing by zero.
    if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
    // With 4 columns, index 6 is row 0, column 2, and index 2 is the header of column 2.
    return Cell(index / columns - 1, index % columns);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const TListCell*>(child);
    // Only cells of this view have a position here; any other interface answers -1.
    return cell && cell->IsOf(View()) ? cell->Position(columnCount()) : -1;
  }

  // The point is tried as a cell in the view's viewport first, then as a header section, and
  // anything else gives no child.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint inViewport = View()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = View()->indexAt(inViewport);
    if (index.isValid()) return Cell(index.row(), index.column());
    const QHeaderView* header = View()->header();
    const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(x, y));
    if (header->viewport()->rect().contains(inHeader)) {
      const int column = header->logicalIndexAt(inHeader);
      if (column >= 0) return Cell(-1, column);
    }
    return nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    // A cell has focus only while the view itself has focus and has a valid current index.
    return View()->hasFocus() && current.isValid() ? Cell(current.row(), current.column()) : nullptr;
  }

  // The table interface.
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Headers cannot be reached through cellAt: a negative row gives none.
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() ? Cell(row, column) : nullptr;
  }
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int column) const override {
    return View()->model()->headerData(column, Qt::Horizontal).toString();
  }
  QString rowDescription(int) const override { return {}; }
  int columnCount() const override { return View()->model()->columnCount(); }
  int rowCount() const override { return View()->model()->rowCount(); }
  // Each selected row counts as a whole row of cells.
  int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override {
    int rows = 0;  // the selection's ranges, never its rows one by one
    for (const QItemSelectionRange& range : View()->selectionModel()->selection()) rows += range.height();
    return rows;
  }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows())
      for (int column = 0; column < columnCount(); ++column) cells.append(Cell(row, column));
    return cells;
  }
  QList<int> selectedColumns() const override { return {}; }
  // Ranges are expanded in the order the selection model holds them, not sorted by row.
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const QItemSelectionRange& range : View()->selectionModel()->selection())
      for (int row = range.top(); row <= range.bottom(); ++row) rows.append(row);
    return rows;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return View()->selectionModel()->isRowSelected(row, {}); }
  bool selectRow(int row) override { return SelectRow(row, QItemSelectionModel::Select); }
  bool unselectRow(int row) override { return SelectRow(row, QItemSelectionModel::Deselect); }
  bool selectColumn(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Cells read their position afresh, but a reset may leave far fewer rows than a reader
  // walked: the interfaces beyond them go.
  void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

 private:
  QTreeView* View() const { return static_cast<QTreeView*>(widget()); }

  // A position met before returns its registered interface; otherwise a new cell is created,
  // registered with QAccessible, which then owns it, and its id is cached for the next request.
  QAccessibleInterface* Cell(int row, int column) const {
    const int index = ChildIndex(row, column, columnCount());
    if (const auto found = Cells.constFind(index); found != Cells.cend())
      return QAccessible::accessibleInterface(found.value());
    auto* cell = new TListCell(View(), row, column);
    Cells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  // A row outside the model is refused without touching the selection; Rows widens the selection
  // of the first cell to the whole row.
  bool SelectRow(int row, QItemSelectionModel::SelectionFlags how) {
    if (row < 0 || row >= rowCount()) return false;
    View()->selectionModel()->select(View()->model()->index(row, 0), how | QItemSelectionModel::Rows);
    return true;
  }

  // Deleting through QAccessible also removes each id from its registry, so no cell outlives the
  // table that handed it out.
  void Forget() {
    for (QAccessible::Id id : std::as_const(Cells)) QAccessible::deleteAccessibleInterface(id);
    Cells.clear();
  }

  // Mutable because const lookups such as child() add entries.
  mutable QHash<int, QAccessible::Id> Cells;  // by child index
};

}  // namespace

// A view that is not marked gets null, and Qt then builds its usual interface for it.
QAccessibleInterface* ListAccessibleFactory(const QString&, QObject* object) {
  auto* view = qobject_cast<QTreeView*>(object);
  return view && view->property(kTableViewProperty).toBool() ? new TListAccessible(view) : nullptr;
}

}  // namespace velk
