// The status bar in the window's first size, in each language it speaks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QStatusBar>

#include "core/verdict_counts.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeHoldingWindow;
using test::MakeWindow;

// Each panel the bar shows holds its whole text, measured in the panel's own font, but for a
// verdict that `verdictMayBeCut`: it may show fewer parts, with the whole of it as the tip.
// The panels lie side by side within the bar.
void ExpectPanelTexts(const TfrmMainProbe& p, QMainWindow& window, const char* state, bool verdictMayBeCut = false) {
  SCOPED_TRACE(state);
  QStatusBar* bar = window.statusBar();
  QCoreApplication::sendPostedEvents(bar, QEvent::LayoutRequest);
  const TStatusPanels& row = p.StatusBarPanels();
  int end = 0;
  for (const TStatusPanel* panel : {row.Selection, row.List, row.Note, row.Verdict}) {
    if (panel->isHidden() || panel->WholeText().isEmpty()) continue;
    SCOPED_TRACE(panel->accessibleName().toStdString());
    if (panel == row.Verdict && verdictMayBeCut && panel->text() != panel->WholeText()) {
      // Its first parts stay whole, with their coloured dots.
      EXPECT_EQ(panel->toolTip(), panel->accessibleName());
      EXPECT_TRUE(panel->text().endsWith(u'\u2026')) << panel->text().toStdString();
      EXPECT_TRUE(panel->text().contains(u'\u25CF')) << panel->text().toStdString();
    } else {
      EXPECT_EQ(panel->text(), panel->WholeText());
      EXPECT_TRUE(panel->toolTip().isEmpty());
    }
    EXPECT_LE(panel->sizeHint().width(), panel->width());
    const QRect place(panel->mapTo(bar, QPoint(0, 0)), panel->size());
    EXPECT_GE(place.left(), end);
    EXPECT_LE(place.right(), bar->width());
    end = place.right() + 1;
  }
}

// The first `count` of 22 files of 55 MiB: 12 verified, 5 failed, 3 that could not be read
// and 2 a stopped run left.
TFileList CheckedRows(int count) {
  TFileList rows;
  for (int i = 0; i < count; ++i) {
    TFileEntry& row = rows.emplace_back(QStringLiteral("/home/user/photos/2024/IMG_20240715_%1.jpg").arg(i), u"00"_qs);
    row.FindName();
    row.Size = int64_t(55) << 20;
    row.State = i < 12 ? fsVerified : i < 17 ? fsFailed : fsError;
    row.Digest = i < 12 ? u"00"_qs : i < 17 ? u"11"_qs : i < 20 ? u"No such file or directory"_qs : kNotComputedText.toString();
  }
  return rows;
}

// In the window's first size every text of a checked list is whole, in each language: the
// selection, the total and each clipboard note. So is the verdict of what a check finds most
// often, verified and failed files; a verdict of more kinds may be cut, with the whole of it in
// its tip, but never cuts the selection or the total.
TEST(WindowStatusBar, EveryTextIsWholeInTheFirstSizeInBothLanguages) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  ASSERT_EQ(window->width(), 800);
  const auto select = [&](int rows) {
    const QAbstractItemModel& model = p.Model();
    p.ListView()->selectionModel()->select(QItemSelection(model.index(0, 0), model.index(rows - 1, 0)),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  };
  // A file's name may be of any length; a longer one than this may be cut like any text.
  const auto notes = [&] {
    return QStringList{p.MatchWords().None, p.MatchWords().Name.arg(u"IMG_1830.jpg"),
                       CountedText(21, u"21"_qs, p.MatchWords().Files, p.StatusWords().Rule)};
  };
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "English");
    if (russian) window->miRussianClick();
    const struct {
      int Rows;
      bool VerdictMayBeCut;
      bool NotesWhole;  // beside a verdict of every kind, a long file name may cut the note too
      const char* State;
    } lists[] = {{17, false, true, "verified and failed files"},
                 {20, true, true, "verified, failed and unreadable files"},
                 {22, true, false, "a verdict of every kind"}};
    for (const auto& list : lists) {
      p.ShowRows(CheckedRows(list.Rows));
      ASSERT_TRUE(p.VerdictPanelShown());
      select(5);
      ExpectPanelTexts(p, *window, list.State, list.VerdictMayBeCut);
      select(list.Rows - 1);
      ExpectPanelTexts(p, *window, list.State, list.VerdictMayBeCut);
      for (const QString& note : list.NotesWhole ? notes() : QStringList()) {
        window->statusBar()->showMessage(note);
        EXPECT_EQ(p.StatusBarPanels().Note->WholeText(), note);
        ExpectPanelTexts(p, *window, "a clipboard note beside the verdict", list.VerdictMayBeCut);
      }
      window->statusBar()->clearMessage();
      EXPECT_TRUE(p.StatusBarPanels().Note->isHidden());
      EXPECT_FALSE(p.StatusBarPanels().Selection->isHidden());
    }
  }
}

TEST(WindowStatusBar, TheRunsProgressIsWholeInTheFirstSizeInBothLanguages) {
  test::TTempFolder dir;
  QStringList files;
  for (int i = 0; i < 22; ++i)
    files << dir.Write(QStringLiteral("photos/2024/summer holiday in the mountains/IMG_20240715_%1.jpg").arg(i), QByteArray("x"));
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "English");
    auto [dialogs, window, shell] = MakeHoldingWindow();
    TfrmMainProbe p(*window);
    if (russian) window->miRussianClick();
    dialogs->Files = files;
    window->miAddFilesClick();
    ExpectPanelTexts(p, *window, "loading");
    while (p.Adding()) QCoreApplication::processEvents();
    p.ShowProgress();
    ExpectPanelTexts(p, *window, "a file being read and the run's count");
    EXPECT_TRUE(p.StatusPanelText(1).startsWith(u"0 ")) << p.StatusPanelText(1).toStdString();
    window->Release();
    test::WaitForRun(*window);
  }
}

// A text too long for any share of the bar is cut with "…" and tipped whole; the verdict
// beside it keeps its own whole text.
TEST(WindowStatusBar, ATextTooLongIsCutAndTippedWhole) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  p.ShowRows(CheckedRows(17));
  QString note = u"No file verified with SHA-256; 64-digit digests are also"_qs;
  while (window->fontMetrics().horizontalAdvance(note) < 2 * window->width()) note += u" BLAKE3, SHA3-256,"_qs;
  window->statusBar()->showMessage(note);
  const TStatusPanel& shown = *p.StatusBarPanels().Note;
  EXPECT_EQ(shown.toolTip(), note);
  EXPECT_TRUE(shown.text().endsWith(u'\u2026')) << shown.text().toStdString();
  EXPECT_LE(shown.fontMetrics().horizontalAdvance(shown.text()), shown.contentsRect().width());
  EXPECT_TRUE(note.startsWith(shown.text().chopped(1)));
  const TStatusPanel& verdict = *p.StatusBarPanels().Verdict;
  EXPECT_EQ(verdict.text(), verdict.WholeText());
  EXPECT_LE(verdict.sizeHint().width(), verdict.width());
  EXPECT_GE(verdict.mapTo(window.get(), QPoint(0, 0)).x(), shown.mapTo(window.get(), QPoint(shown.width(), 0)).x());

  // Given room again, the note is whole and has no tip.
  window->resize(3 * window->width(), window->height());
  QCoreApplication::sendPostedEvents(window->statusBar(), QEvent::LayoutRequest);
  EXPECT_EQ(shown.text(), note);
  EXPECT_TRUE(shown.toolTip().isEmpty());
}

}  // namespace
}  // namespace velk
