#pragma once
// The file list as a screen reader meets it: a table of rows and columns. Qt presents a
// QTreeView as a tree whatever its model holds, and readers walk a tree by its items, not by
// row and column, so they never announce a row's digest or the column a cell is in.

#include <QAccessible>
#include <QString>

class QObject;

namespace velk {

// Marks a QTreeView whose model is flat, so that ListAccessibleFactory presents it as a table.
inline constexpr char kTableViewProperty[] = "velkAccessibleTable";

// A factory for QAccessible::installFactory: the table interface of a marked view, else none.
QAccessibleInterface* ListAccessibleFactory(const QString& className, QObject* object);

}  // namespace velk
