#pragma once
// The sort arrow of the list header: up while ascending, down while descending, as the user
// sees it. Qt's styles disagree about which sort order draws which arrow, so the window asks
// the style in use what it draws instead of trusting the order's name.

#include <QImage>
#include <optional>

class QHeaderView;

namespace velk {

enum TArrowDirection { adUp, adDown };

// The direction of the one arrow drawn on `image`: the pixels that differ from the first
// pixel of their own line (so a background shaded from top to bottom does not count). An
// arrow pointing up is wider at its bottom. None when nothing is drawn.
std::optional<TArrowDirection> ArrowDirectionIn(const QImage& image);

// Shows `direction`'s arrow on section `logicalIndex` of `header`.
void ShowSortArrow(QHeaderView* header, int logicalIndex, TArrowDirection direction);

// Removes the arrow.
void HideSortArrow(QHeaderView* header);

}  // namespace velk
