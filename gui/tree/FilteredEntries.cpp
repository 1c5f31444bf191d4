/*
 * Keeps a file's increasing list of places in step with its entries through two basic steps:
 * takePlaces closes up a range of entries and putPlaces opens one, and the other two changes are
 * built on them. Listed entries travel between the two as offsets from the start of their range,
 * so they can go in at another place. The list must be increasing when a function is called,
 * because the searches are binary.
 */
#include "gui/tree/FilteredEntries.h"

#include <algorithm>

namespace kv {

std::size_t placeAtOrAfter(const EntryPlaces& places, std::size_t entry)
{
    return std::size_t(std::ranges::lower_bound(places, entry) - places.begin());
}

void insertPlaces(EntryPlaces& places, std::size_t first, std::size_t count)
{
    std::vector<std::uint32_t> offsets(count);
    for (std::size_t i = 0; i < count; ++i)
        offsets[i] = std::uint32_t(i);
    putPlaces(places, first, count, offsets);
}

void removePlaces(EntryPlaces& places, std::size_t first, std::size_t count)
{
    takePlaces(places, first, count);
}

std::vector<std::uint32_t> takePlaces(EntryPlaces& places, std::size_t first, std::size_t count)
{
    // With places {2, 5, 9}, `first` 4 and `count` 3, only 5 lies in the range: the offsets are
    // {1}, 9 becomes 6, and {2, 6} stays.
    const auto begin = places.begin() + std::ptrdiff_t(placeAtOrAfter(places, first));
    const auto end = places.begin() + std::ptrdiff_t(placeAtOrAfter(places, first + count));
    std::vector<std::uint32_t> offsets;
    offsets.reserve(std::size_t(end - begin));
    for (auto place = begin; place != end; ++place)
        offsets.push_back(std::uint32_t(*place - first));
    for (auto place = end; place != places.end(); ++place)
        *place -= std::uint32_t(count);
    places.erase(begin, end);
    return offsets;
}

void putPlaces(EntryPlaces& places, std::size_t at, std::size_t count,
               const std::vector<std::uint32_t>& offsets)
{
    const std::size_t from = placeAtOrAfter(places, at);
    // Every place behind moves by all `count` entries, listed or not; only those in `offsets` get
    // a place of their own below.
    for (std::size_t i = from; i < places.size(); ++i)
        places[i] += std::uint32_t(count);
    places.insert(places.begin() + std::ptrdiff_t(from), offsets.size(), 0);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        places[from + i] = std::uint32_t(at + offsets[i]);
}

} // namespace kv
