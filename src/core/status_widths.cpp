/*
 * Splits the status bar's width among three panels, in one of two ways depending on whether all
 * three needs fit in the room.
 */
#include "core/status_widths.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace velk {

TStatusWidths ShareStatusBar(int room, int selection, int list, int verdict) {
  room = std::max(room, 0);
  std::array<int, 3> needs = {selection, list, verdict};
  // Negative room is made 0 first, so clamp is never given a lower bound above its upper one.
  for (int& need : needs) need = std::clamp(need, 0, room);
  if (needs[0] + needs[1] + needs[2] <= room) {
    const int rest = room - needs[2];
    // For room 100 and needs 10, 20 and 30: rest is 70, first is clamp(35, 10, 50) = 35, the list
    // gets 35 and the verdict 30.
    const int first = std::clamp(rest / 2, needs[0], rest - needs[1]);
    return {first, rest - first, needs[2]};
  }
  // The smallest needs are met first, each from an even share of what is left.
  std::array<int, 3> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return needs[size_t(a)] < needs[size_t(b)]; });
  std::array<int, 3> widths{};
  int left = room;
  for (size_t i = 0; i < order.size(); ++i) {
    const int share = left / int(order.size() - i);
    // For room 90 and needs 50, 50 and 10: the verdict gets 10, the selection min(50, 40) = 40,
    // and the list takes the last 40.
    widths[size_t(order[i])] = std::min(needs[size_t(order[i])], i + 1 == order.size() ? left : share);
    left -= widths[size_t(order[i])];
  }
  return {widths[0], widths[1], widths[2]};
}

}  // namespace velk
