#pragma once
// The list's columns: which part of a row each one shows, and the chain of keys that orders
// the rows under it. The row comparison and the sort's byte slices both walk these chains, so
// the two orders cannot drift apart.

#include <array>
#include <cstddef>
#include <cstdint>

namespace velk {

// A column by what it shows. The user may drag the columns into another order on screen;
// these ids never change with it.
enum TColumnId : int32_t { lcName = 0, lcDigest = 1, lcTarget = 2, lcSize = 3, lcType = 4, lcModified = 5, lcPath = 6 };
constexpr int kColumnCount = 7;

constexpr bool IsColumn(int id) { return id >= 0 && id < kColumnCount; }

// One key of a chain, ascending.
enum class TSortKey : uint8_t {
  Name,      // the extension (from the last dot), then the rest of the name; both ASCII-folded
  Digest,    // the state (higher first), then the shorter text, then the text ASCII-folded
  Target,    // as Digest, over the target
  Size,      // unknown (-1) first
  Modified,  // earlier first
  Type,      // the type text, ASCII-folded
  Path,      // ASCII-folded
};

struct TKeyChain {
  std::array<TSortKey, 5> Keys{};
  size_t Count = 0;

  constexpr const TSortKey* begin() const { return Keys.data(); }
  constexpr const TSortKey* end() const { return Keys.data() + Count; }
  constexpr bool Holds(TSortKey key) const {
    for (TSortKey k : *this)
      if (k == key) return true;
    return false;
  }
};

// Every chain but Path's ends in the name and then the path, so one sort gives one order
// whatever the order before it. Evaluated only at compile time: a column without a case
// reaches the throw, and the table below fails to compile.
consteval TKeyChain KeyChainOf(TColumnId column) {
  using enum TSortKey;
  switch (column) {
    case lcName: return {{Name, Path}, 2};
    case lcDigest: return {{Digest, Size, Modified, Name, Path}, 5};
    case lcTarget: return {{Target, Size, Modified, Name, Path}, 5};
    case lcSize: return {{Size, Digest, Modified, Name, Path}, 5};
    case lcType: return {{Type, Name, Path}, 3};
    case lcModified: return {{Modified, Name, Path}, 3};
    case lcPath: return {{Path}, 1};
  }
  throw "a column without a key chain";
}

inline constexpr std::array<TKeyChain, kColumnCount> kKeyChains = []() consteval {
  std::array<TKeyChain, kColumnCount> chains{};
  for (int id = 0; id < kColumnCount; ++id) chains[size_t(id)] = KeyChainOf(TColumnId(id));
  return chains;
}();

}  // namespace velk
