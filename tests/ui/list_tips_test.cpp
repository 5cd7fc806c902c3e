#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QHeaderView>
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

  // Narrowed by the user, the digest column shows a part of 64 characters and of the error message.
  view->header()->resizeSection(lcDigest, 130);
  EXPECT_EQ(TipAt(*window, TextOf(cell(0, lcDigest))), p.Rows()[0].Digest.Text());
  EXPECT_EQ(TipAt(*window, TextOf(cell(1, lcDigest))), p.Rows()[1].Digest.Text());
  // "3 B" fits its column: no tip repeats it.
  EXPECT_EQ(TipAt(*window, TextOf(cell(0, lcSize))), QString());
  // The first cell: the path over the name, the verdict over the icon, nothing for no verdict.
  EXPECT_EQ(TipAt(*window, TextOf(cell(0, lcName))), present);
  EXPECT_EQ(TipAt(*window, IconOf(cell(1, lcName))), u"Could not be read");
  EXPECT_EQ(TipAt(*window, IconOf(cell(0, lcName))), QString());
}

// Until the user sizes them, the digest columns are as wide as a whole digest in the list's font
// (no tip repeats it), as long as the list allows; a width the user set, or one stored, stays.
TEST(ListTips, DigestColumnsShowWholeDigestsUntilTheUserSizesThem) {
  test::TTempFolder dir;
  const QString file = dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const QString missing = dir.PathOf(u"missing"_qs);  // its error message is no digest to size for
  const QString settings = test::FreshSettingsPath();
  {
    auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, settings, file, missing});
    WaitForRun(*window);
    TfrmMainProbe p(*window);
    QTreeView* view = p.ListView();
    QHeaderView* header = view->header();
    const auto digestCell = [&] { return view->visualRect(p.Model().index(0, lcDigest)); };
    EXPECT_EQ(TipAt(*window, TextOf(digestCell())), QString());
    const int sha256 = header->sectionSize(lcDigest);
    EXPECT_GT(sha256, view->fontMetrics().horizontalAdvance(p.Rows()[0].Digest.Text()));
    EXPECT_EQ(header->sectionSize(lcTarget), 130);  // no target: left as it was

    test::Select(*window, alSha512);  // 128 characters: wider than the list
    WaitForRun(*window);
    EXPECT_EQ(header->sectionSize(lcDigest), view->viewport()->width());
    test::Select(*window, alMd5);
    WaitForRun(*window);
    EXPECT_EQ(TipAt(*window, TextOf(digestCell())), QString());
    EXPECT_LT(header->sectionSize(lcDigest), sha256);
    for (int step = 0; step < 3; ++step) window->FormKeyDown(Qt::Key_Plus, Qt::ControlModifier);  // zoomed in
    EXPECT_EQ(TipAt(*window, TextOf(digestCell())), QString());

    header->resizeSection(lcDigest, 100);  // as the user drags it
    test::Select(*window, alSha256);
    WaitForRun(*window);
    EXPECT_EQ(header->sectionSize(lcDigest), 100);
    window->close();
  }
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, settings, file});
  WaitForRun(*window);
  EXPECT_EQ(TfrmMainProbe(*window).ListView()->header()->sectionSize(lcDigest), 100);
}

// A window closed before its first run stores the widths it started with, which are no user's
// choice: the next window still shows whole digests.
TEST(ListTips, AWindowClosedBeforeAnyRunLeavesTheDigestColumnsToTheWindow) {
  test::TTempFolder dir;
  const QString file = dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const QString settings = test::FreshSettingsPath();
  {
    auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, settings});
    window->close();
  }
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, settings, file});
  WaitForRun(*window);
  TfrmMainProbe p(*window);
  EXPECT_GT(p.ListView()->header()->sectionSize(lcDigest),
            p.ListView()->fontMetrics().horizontalAdvance(p.Rows()[0].Digest.Text()));
}

// A checksum list gives targets: the Target column shows them whole as well.
TEST(ListTips, TheTargetColumnShowsTheListsDigestsWhole) {
  test::TTempFolder dir;
  dir.Write(u"a.txt"_qs, QByteArray("123456789"));
  const std::optional<QByteArray> sums = test::ToolOutput(u"sha256sum"_qs, {u"a.txt"_qs}, dir.PathOf({}));
  if (!sums) GTEST_SKIP() << "sha256sum is not installed";
  auto [dialogs, window, shell] = MakeWindow({dir.Write(u"a.sha256"_qs, *sums)});
  WaitForRun(*window);
  TfrmMainProbe p(*window);
  ASSERT_EQ(p.Rows().size(), 1u);
  ASSERT_EQ(p.Rows()[0].State, fsVerified);
  const QRect target = p.ListView()->visualRect(p.Model().index(0, lcTarget));
  EXPECT_EQ(TipAt(*window, TextOf(target)), QString());
  EXPECT_GT(target.width(), p.ListView()->fontMetrics().horizontalAdvance(p.Rows()[0].Target.Text()));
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
