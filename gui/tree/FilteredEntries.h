#pragma once
// The entries the tree's filter lets through, each file's as the ordered list of their places, and
// how such a list follows the entries inserted, removed and moved while it is in force.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// The places of one file's entries that are listed, in increasing order.
using EntryPlaces = std::vector<std::uint32_t>;

// The first index of `places` whose place is `entry` or after it.
std::size_t placeAtOrAfter(const EntryPlaces& places, std::size_t entry);

// `count` entries come in before the entry at `first`: the places behind them move on, and the new
// entries are listed too (they were not searched yet).
void insertPlaces(EntryPlaces& places, std::size_t first, std::size_t count);

// The entries first..first+count-1 go: their places leave, and those behind them move back.
void removePlaces(EntryPlaces& places, std::size_t first, std::size_t count);

// The entries first..first+count-1 leave for another file: those listed leave the list, as their offsets
// from `first`, and the places behind them move back.
std::vector<std::uint32_t> takePlaces(EntryPlaces& places, std::size_t first, std::size_t count);

// `count` entries come in before the entry at `at`, those at `offsets` (from `at`) listed.
void putPlaces(EntryPlaces& places, std::size_t at, std::size_t count,
               const std::vector<std::uint32_t>& offsets);

} // namespace kv
