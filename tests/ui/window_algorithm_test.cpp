#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeView>
#include <QWheelEvent>

#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::WaitForRun;

// Each row as one line: what a run found and what it was checked against.
QStringList Described(const TFileList& rows) {
  QStringList lines;
  for (const TFileEntry& r : rows)
    lines << QStringLiteral("%1|%2|%3|%4|%5").arg(r.Path, r.Digest.Text(), r.Target.Text()).arg(r.State).arg(r.TargetPasted);
  return lines;
}

// Five files listed by sha256sum, the last changed since: the list checks as 4 verified, 1 failed.
// Named as distributions name the lists they sign and not signed, it is said to be "Not signed".
struct TCheckedFolder {
  test::TTempFolder Dir;
  QString List;
  TCheckedFolder() {
    const QStringList names = {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs, u"d.txt"_qs, u"e.txt"_qs};
    for (const QString& name : names) Dir.Write(name, name.toUtf8());
    if (const std::optional<QByteArray> sums = test::ToolOutput(u"sha256sum"_qs, names, Dir.PathOf({}))) {
      List = Dir.Write(u"SHA256SUMS"_qs, *sums);
      Dir.Write(u"e.txt"_qs, QByteArray("e.txt\nx\n"));
    }
  }
};

// A window that has checked the folder's list through Load List.
struct TCheckedWindow {
  TCheckedFolder Folder;
  test::TTestWindow W = MakeWindow();
  TfrmMainProbe P{*W.Window};
  TCheckedWindow() {
    if (Folder.List.isEmpty()) return;
    W.Dialogs->List = Folder.List;
    W.Window->miLoadListClick();
    WaitForRun(*W.Window);
  }
};

#define SKIP_WITHOUT_SHA256SUM(folder) \
  if ((folder).List.isEmpty()) GTEST_SKIP() << "sha256sum is not installed"

// The window active, as the user sees it: keys go to its focus widget.
void Activate(QWidget& window) {
  window.activateWindow();
  QCoreApplication::processEvents();
}

void Press(QWidget* widget, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// One notch of the wheel turned towards the user over the middle of `widget`.
void WheelNotch(QWidget* widget) {
  const QPointF middle = QRectF(widget->rect()).center();
  QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

// At start-up, after a list named on the command line and after Load List, the keys go to the
// list: in the algorithm box a letter or an arrow would pick another algorithm.
TEST(WindowAlgorithm, TheListHasTheFocusAtStartAndAfterAListLoads) {
  TCheckedFolder folder;
  SKIP_WITHOUT_SHA256SUM(folder);
  {
    auto [dialogs, window, shell] = MakeWindow();
    Activate(*window);
    EXPECT_EQ(QApplication::focusWidget(), TfrmMainProbe(*window).ListView());
  }
  auto [dialogs, window, shell] = MakeWindow({folder.List});
  TfrmMainProbe p(*window);
  WaitForRun(*window);
  Activate(*window);
  ASSERT_EQ(p.Rows().size(), 5u);
  EXPECT_EQ(QApplication::focusWidget(), p.ListView());

  p.AlgorithmBox()->setFocus();  // the user clicked the box, then pressed Ctrl+L
  dialogs->List = folder.List;
  window->miLoadListClick();
  WaitForRun(*window);
  EXPECT_EQ(QApplication::focusWidget(), p.ListView());
}

// The keys and the wheel meant for the list leave a checked list as it is.
TEST(WindowAlgorithm, AKeyOrAWheelNotchMeantForTheListChangesNothing) {
  TCheckedWindow f;
  SKIP_WITHOUT_SHA256SUM(f.Folder);
  Activate(*f.W.Window);
  const QStringList rows = Described(f.P.Rows());
  ASSERT_EQ(f.P.VerdictPanelText(), u"Not signed; 4 verified, 1 failed");
  WheelNotch(f.P.AlgorithmBox());
  WheelNotch(f.P.EncodingBox());
  QWidget* focused = QApplication::focusWidget();
  EXPECT_NE(focused, nullptr);
  QWidget* list = f.P.ListView();
  for (QWidget* to : {focused, list}) {
    if (!to) continue;
    Press(to, Qt::Key_M, u"m"_qs);
    Press(to, Qt::Key_Down);
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.P.Running());
  EXPECT_EQ(f.P.AlgorithmBox()->currentIndex(), alSha256);
  EXPECT_EQ(f.P.EncodingBox()->currentIndex(), enHex);
  EXPECT_EQ(f.P.Choice().Algorithm, alSha256);
  EXPECT_EQ(Described(f.P.Rows()), rows);
  EXPECT_EQ(f.P.VerdictPanelText(), u"Not signed; 4 verified, 1 failed");
  EXPECT_TRUE(f.W.Dialogs->Questions.isEmpty());

  // The box the user chose takes the wheel: the change is asked about.
  f.W.Dialogs->ConfirmAnswer = false;
  f.P.AlgorithmBox()->setFocus();
  WheelNotch(f.P.AlgorithmBox());
  EXPECT_EQ(f.W.Dialogs->Questions.size(), 1);
  EXPECT_EQ(f.P.AlgorithmBox()->currentIndex(), alSha256);
}

// A change that would drop the list's Targets asks first, No preset, in the words of what
// changes; No leaves the boxes, the rows and their verdicts as they were, with no run.
TEST(WindowAlgorithm, DroppingTargetsIsAskedFirstAndNoKeepsEverything) {
  TCheckedWindow f;
  SKIP_WITHOUT_SHA256SUM(f.Folder);
  const QStringList rows = Described(f.P.Rows());
  f.W.Dialogs->ConfirmAnswer = false;
  const struct {
    TAlgorithm Algorithm;
    TEncoding Encoding;
    const char16_t* Question;
  } cases[] = {
      {alMd4, enHex, u"Algorithm: The expected digests of 5 files belong to SHA-256. Hash with MD4 and drop them?"},
      {alSha256, enBase64, u"Encoding: The expected digests of 5 files are written in Hex. Hash in Base64 and drop them?"},
  };
  for (const auto& c : cases) {
    f.W.Dialogs->Questions.clear();
    f.W.Dialogs->Presets.clear();
    f.P.AlgorithmBox()->setCurrentIndex(c.Algorithm);
    f.P.EncodingBox()->setCurrentIndex(c.Encoding);
    f.W.Window->cbAlgorithmSelect();
    EXPECT_EQ(f.W.Dialogs->Questions, QStringList{QString::fromUtf16(c.Question)});
    EXPECT_EQ(f.W.Dialogs->Presets, QList<TAnswer>{anNo});
    EXPECT_FALSE(f.P.Running());
    EXPECT_EQ(f.P.AlgorithmBox()->currentIndex(), alSha256);
    EXPECT_EQ(f.P.EncodingBox()->currentIndex(), enHex);
    EXPECT_EQ(f.P.Choice(), TDigestChoice{});
    EXPECT_EQ(Described(f.P.Rows()), rows);
    EXPECT_EQ(f.P.VerdictPanelText(), u"Not signed; 4 verified, 1 failed");
  }
}

// Yes hashes with the new algorithm without the Targets; Undo gives back the algorithm, the
// Targets and the verdicts, also after Sort by Hash reordered the rows at the run's end.
TEST(WindowAlgorithm, YesDropsTheTargetsAndUndoGivesThemBack) {
  TCheckedWindow f;
  SKIP_WITHOUT_SHA256SUM(f.Folder);
  f.P.Action(miSortByHash)->setChecked(true);
  test::SelectRows(*f.W.Window, {1, 3});
  const QStringList rows = Described(f.P.Rows());
  test::Select(*f.W.Window, alMd4);
  EXPECT_EQ(f.W.Dialogs->Questions.size(), 1);
  EXPECT_EQ(f.P.SortColumn(), lcDigest);
  ASSERT_EQ(f.P.Rows().size(), 5u);
  for (const TFileEntry& r : f.P.Rows()) {
    EXPECT_TRUE(r.Target.IsEmpty()) << r.Path.toStdString();
    EXPECT_EQ(r.State, fsNone) << r.Path.toStdString();
    EXPECT_EQ(r.Digest.Text().size(), 32) << r.Path.toStdString();  // MD4 in Hex
  }
  EXPECT_FALSE(f.P.VerdictPanelShown());

  ASSERT_TRUE(f.P.Action(miUndo)->isEnabled());
  f.P.Action(miUndo)->trigger();
  EXPECT_EQ(Described(f.P.Rows()), rows);
  EXPECT_EQ(test::SelectedRows(*f.W.Window), (std::vector<int>{1, 3}));
  EXPECT_EQ(f.P.Choice().Algorithm, alSha256);
  EXPECT_EQ(f.P.AlgorithmBox()->currentIndex(), alSha256);
  EXPECT_EQ(f.P.Model().Caption(lcDigest), u"SHA-256");
  EXPECT_EQ(f.P.VerdictPanelText(), u"Not signed; 4 verified, 1 failed");
  EXPECT_FALSE(f.P.Action(miUndo)->isEnabled());
}

// A pasted Target is dropped as a listed one is and comes back pasted; rows without a Target
// change unasked.
TEST(WindowAlgorithm, APastedTargetIsAskedAboutAndComesBackPasted) {
  test::TTwoFiles f;
  test::Select(*f.W.Window, alMd5);
  EXPECT_TRUE(f.W.Dialogs->Questions.isEmpty());
  test::Select(*f.W.Window, alCrc32);
  f.Select({0});
  QApplication::clipboard()->setText(u"cbf43926"_qs);
  QCoreApplication::processEvents();
  f.P.Action(miPaste)->trigger();
  ASSERT_EQ(f.P.Rows()[0].State, fsVerified);
  const QStringList rows = Described(f.P.Rows());

  test::Select(*f.W.Window, alMd5);
  EXPECT_EQ(f.W.Dialogs->Questions,
            QStringList{u"Algorithm: The expected digest of 1 file belongs to CRC-32. Hash with MD5 and drop it?"_qs});
  EXPECT_EQ(f.P.Choice().Algorithm, alMd5);
  EXPECT_TRUE(f.P.Rows()[0].Target.IsEmpty());
  EXPECT_FALSE(f.P.Rows()[0].TargetPasted);
  EXPECT_EQ(f.P.Rows()[0].State, fsNone);

  f.P.Action(miUndo)->trigger();
  EXPECT_EQ(Described(f.P.Rows()), rows);
  EXPECT_EQ(f.P.Choice().Algorithm, alCrc32);
}

}  // namespace
}  // namespace velk
