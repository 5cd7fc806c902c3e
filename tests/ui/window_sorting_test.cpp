#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>

#include "ui/sort_arrow.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::Names;
using test::Row;
using test::SelectedRows;
using test::SelectRows;

// The arrow the header shows on a column, as painted: what changes in the section when the
// arrow is hidden (the test's columns have no captions, so nothing else moves).
std::optional<TArrowDirection> ShownArrow(TfrmMain& window, int id) {
  QHeaderView* header = TfrmMainProbe(window).ListView()->header();
  const QRect section(header->sectionViewportPosition(id), 0, header->sectionSize(id), header->height());
  const QImage with = header->viewport()->grab(section).toImage();
  const bool shown = header->isSortIndicatorShown();
  header->setSortIndicatorShown(false);
  const QImage without = header->viewport()->grab(section).toImage();
  header->setSortIndicatorShown(shown);
  QImage arrow(with.size(), QImage::Format_ARGB32);
  arrow.fill(Qt::white);
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) arrow.setPixel(x, y, qRgb(0, 0, 0));
  return ArrowDirectionIn(arrow);
}

void ClickHeader(TfrmMain& window, int id) {
  QHeaderView* header = TfrmMainProbe(window).ListView()->header();
  const QPointF at(header->sectionViewportPosition(id) + header->sectionSize(id) / 2, header->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, {}, {});
  QApplication::sendEvent(header->viewport(), &press);
  QApplication::sendEvent(header->viewport(), &release);
}

TEST(WindowSorting, HeaderClicksSortAndTurnTheArrow) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  window->resize(1400, 500);
  p.ClearColumnCaptions();
  p.ShowRows({Row(u"/d/empty"_qs, fsNone, 0), Row(u"/d/big"_qs, fsNone, 900), Row(u"/d/unknown"_qs, fsError, -1),
              Row(u"/d/small"_qs, fsNone, 10)});
  SelectRows(*window, {1});

  ClickHeader(*window, lcSize);
  EXPECT_EQ(Names(*window), (std::vector<QString>{u"unknown"_qs, u"empty"_qs, u"small"_qs, u"big"_qs}));
  EXPECT_EQ(p.SortColumn(), lcSize);
  EXPECT_EQ(ShownArrow(*window, lcSize), adUp);
  EXPECT_TRUE(SelectedRows(*window).empty());  // the selection is not carried across a sort

  ClickHeader(*window, lcSize);
  EXPECT_EQ(Names(*window), (std::vector<QString>{u"big"_qs, u"small"_qs, u"empty"_qs, u"unknown"_qs}));
  EXPECT_TRUE(p.SortDescending());
  EXPECT_EQ(ShownArrow(*window, lcSize), adDown);

  // Another column: ascending again, the old arrow gone.
  ClickHeader(*window, lcName);
  EXPECT_EQ(Names(*window), (std::vector<QString>{u"big"_qs, u"empty"_qs, u"small"_qs, u"unknown"_qs}));
  EXPECT_EQ(ShownArrow(*window, lcName), adUp);
  EXPECT_EQ(ShownArrow(*window, lcSize), std::nullopt);

  // Sort by Hash on: by digest ascending at once; off: the order and the arrow stay.
  p.Action(miSortByHash)->trigger();  // on
  EXPECT_EQ(p.SortColumn(), lcDigest);
  EXPECT_EQ(p.Rows()[0].Name(), u"unknown");  // the error row first
  p.Action(miSortByHash)->trigger();  // off
  EXPECT_EQ(p.SortColumn(), lcDigest);
  EXPECT_EQ(ShownArrow(*window, lcDigest), adUp);
}

}  // namespace
}  // namespace velk
