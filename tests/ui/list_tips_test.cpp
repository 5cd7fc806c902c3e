#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::WaitForRun;

// The first cell reads its verdict to a screen reader after the name, and gives it as the
// state icon's tip; a row not checked has neither.
TEST(ListTips, EveryStateHasItsWordsInTheFirstCell) {
  const struct {
    TFileState State;
    const char16_t* Tip;
    const char16_t* Accessible;
  } cases[] = {{fsNone, u"", u"a.bin"},
               {fsVerified, u"Verified", u"a.bin, Verified"},
               {fsFailed, u"Failed", u"a.bin, Failed"},
               {fsError, u"Could not be read", u"a.bin, Could not be read"}};
  for (const auto& c : cases) {
    TFileList rows(1);
    rows[0].Path = u"a.bin"_qs;
    rows[0].FindName();
    rows[0].State = c.State;
    const TListLook look;
    TFileListModel model(rows, look);
    model.SetItemCount(1);
    EXPECT_EQ(model.data(model.index(0, lcName), TFileListModel::StateTextRole).toString(), c.Tip);
    EXPECT_EQ(model.data(model.index(0, lcName), Qt::AccessibleTextRole).toString(), c.Accessible);
    EXPECT_FALSE(model.data(model.index(0, lcDigest), TFileListModel::StateTextRole).isValid());
  }
}

// The tip the list shows for a pointer at `point` in the viewport; empty when it shows none.
QString TipAt(TfrmMain& window, const QPoint& point) {
  QWidget* viewport = TfrmMainProbe(window).ListView()->viewport();
  QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
  QCoreApplication::sendEvent(viewport, &event);
  return event.isAccepted() ? QToolTip::text() : QString();
}

QPoint TextOf(const QRect& cell) { return {cell.right() - 3, cell.center().y()}; }
QPoint IconOf(const QRect& cell) { return {cell.left() + cell.height() / 2, cell.center().y()}; }

TEST(ListTips, CutOffCellsShowTheirWholeTextAndTheIconItsState) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  test::TTempFolder dir;
  const QString present = dir.Write(u"a"_qs, QByteArray("abc"));
  const QString missing = dir.PathOf(u"missing"_qs);
  dialogs->Files = {present, missing};
  window->miAddFilesClick();
  WaitForRun(*window);
  ASSERT_EQ(p.Rows().size(), 2u);
  QTreeView* view = p.ListView();
  auto cell = [&](int row, int column) { return view->visualRect(p.Model().index(row, column)); };
  ASSERT_EQ(p.Rows()[1].State, fsError);

  // The 130-pixel digest column shows a part of 64 characters and of the error message.
  EXPECT_EQ(TipAt(*window, TextOf(cell(0, lcDigest))), p.Rows()[0].Digest.Text());
  EXPECT_EQ(TipAt(*window, TextOf(cell(1, lcDigest))), p.Rows()[1].Digest.Text());
  // "3 B" fits its column: no tip repeats it.
  EXPECT_EQ(TipAt(*window, TextOf(cell(0, lcSize))), QString());
  // The first cell: the path over the name, the verdict over the icon, nothing for no verdict.
  EXPECT_EQ(TipAt(*window, TextOf(cell(0, lcName))), present);
  EXPECT_EQ(TipAt(*window, IconOf(cell(1, lcName))), u"Could not be read");
  EXPECT_EQ(TipAt(*window, IconOf(cell(0, lcName))), QString());
}

// Screen readers name the boxes by their hints, in the language in force, not by the item shown.
TEST(ListTips, ControlsHaveAccessibleNames) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
  // On Linux a box's own name is the item it shows; a reader names it by its label.
  auto label = [](QWidget* widget) {
    QStringList names;
    for (const auto& [related, relation] : QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label))
      names.append(related->text(QAccessible::Name));
    return names;
  };
  EXPECT_EQ(label(p.AlgorithmBox()), QStringList{u"Algorithm"_qs});
  EXPECT_EQ(label(p.EncodingBox()), QStringList{u"Encoding"_qs});
  EXPECT_EQ(p.AlgorithmBox()->accessibleName(), u"Algorithm");  // the name on other desktops
  EXPECT_EQ(name(p.ListView()), u"Files");
  EXPECT_FALSE(name(p.ToolBar()).isEmpty());
  // Every button of the toolbar, also the one that shows the commands a narrow window cannot
  // fit, which has no text of its own.
  auto buttonNames = [&] {
    QStringList names;
    for (QToolButton* button : p.ToolBar()->findChildren<QToolButton*>()) names.append(name(button));
    return names;
  };
  EXPECT_FALSE(buttonNames().contains(QString())) << buttonNames().join(u", ").toStdString();
  EXPECT_TRUE(buttonNames().contains(u"More Commands"));
  window->miRussianClick();
  EXPECT_EQ(label(p.AlgorithmBox()), QStringList{u"Алгоритм"_qs});
  EXPECT_EQ(label(p.EncodingBox()), QStringList{u"Кодировка"_qs});
  EXPECT_TRUE(buttonNames().contains(u"Другие команды"));
  EXPECT_EQ(name(p.ListView()), u"Файлы");
}

}  // namespace
}  // namespace velk
