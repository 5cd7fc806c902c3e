#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/file_entry.h"

namespace velk {
namespace {

// Looks at every row the list destroys: a row the list moved out of holds no path any more, a
// row it copied from still holds its own. The list's own allocation is left as it is.
template <class T>
struct TInspectingAllocator {
  using value_type = T;
  static inline int Destroyed = 0;
  static inline int DestroyedHoldingAPath = 0;

  TInspectingAllocator() = default;
  template <class U>
  TInspectingAllocator(const TInspectingAllocator<U>&) {}
  T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, size_t n) { std::allocator<T>().deallocate(p, n); }
  void destroy(T* p) {
    ++Destroyed;
    if (!p->Path.isEmpty()) ++DestroyedHoldingAPath;
    p->~T();
  }
  bool operator==(const TInspectingAllocator&) const = default;
};

TEST(FileEntry, GrowingTheListRelocatesRowsByMoving) {
  using TInspecting = TInspectingAllocator<TFileEntry>;
  std::vector<TFileEntry, TInspecting> rows;
  for (int i = 0; i < 1000; ++i) rows.emplace_back(QString::number(i));
  const int relocated = TInspecting::Destroyed, copied = TInspecting::DestroyedHoldingAPath;
  EXPECT_GT(relocated, 0);  // the list did move to larger storage
  EXPECT_EQ(copied, 0);
  EXPECT_EQ(rows[0].Path, u"0");
  EXPECT_EQ(rows[999].Path, u"999");
}

}  // namespace
}  // namespace velk
