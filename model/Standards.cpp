/*
 * Keeps the limit curves of eight cabling standards as constant tables and hands out references
 * into the one array that ties each pair of curves to its names. A standard is known by its
 * position in that array: standardAt turns an index into a reference, and indexOfStandard turns
 * the reference back into the index by its address. Callers must therefore pass on the reference
 * itself and not a copy of the entry.
 */
#include "model/Standards.h"

#include <array>

namespace kv {

namespace {

// Lets the tables be written in megahertz while LimitPoint holds hertz: 31.25 * MHz is 31250000.
constexpr double MHz = 1000000.0;

// In each table the frequencies rise, and the two tables of one standard list the same
// frequencies, which is why a single count serves both. A point added to one needs its partner in
// the other.
constexpr LimitPoint cat5eNext[] = {
    {1 * MHz, -65.3},  {4 * MHz, -56.3},  {8 * MHz, -51.8},     {10 * MHz, -50.3},   {16 * MHz, -47.2},
    {20 * MHz, -45.8}, {25 * MHz, -44.3}, {31.25 * MHz, -42.9}, {62.5 * MHz, -38.4}, {100 * MHz, -35.3}};
constexpr LimitPoint cat5eAtt[] = {
    {1 * MHz, -2.0},  {4 * MHz, -4.1},   {8 * MHz, -5.8},      {10 * MHz, -6.5},    {16 * MHz, -8.2},
    {20 * MHz, -9.3}, {25 * MHz, -10.4}, {31.25 * MHz, -11.7}, {62.5 * MHz, -17.0}, {100 * MHz, -22.0}};

// Both cat 6 tables carry a twelfth point at 250 MHz, past the samples' span; the count leaves it out.
constexpr LimitPoint cat6Next[] = {{1 * MHz, -70.0},   {4 * MHz, -65.3},     {8 * MHz, -60.8},
                                   {10 * MHz, -59.3},  {16 * MHz, -56.2},    {20 * MHz, -54.8},
                                   {25 * MHz, -53.3},  {31.25 * MHz, -51.9}, {62.5 * MHz, -47.4},
                                   {100 * MHz, -44.3}, {200 * MHz, -39.8},   {250 * MHz, -38.3}};
// With a count of 11 the last point in use is 200 MHz at -29.0 dB, exactly where FREQUENCY_SPAN_HZ
// ends.
constexpr LimitPoint cat6Att[] = {{1 * MHz, -2.0},    {4 * MHz, -3.8},      {8 * MHz, -5.3},
                                  {10 * MHz, -6.0},   {16 * MHz, -7.6},     {20 * MHz, -8.5},
                                  {25 * MHz, -9.5},   {31.25 * MHz, -10.7}, {62.5 * MHz, -15.4},
                                  {100 * MHz, -19.8}, {200 * MHz, -29.0},   {250 * MHz, -32.8}};

// These curves end at 16 MHz, so they set no limit for the rest of the 200 MHz span.
constexpr LimitPoint cat3Next[] = {{1 * MHz, -41.0}, {4 * MHz, -32.0}, {10 * MHz, -26.0}, {16 * MHz, -23.0}};
constexpr LimitPoint cat3Att[] = {{1 * MHz, -2.6}, {4 * MHz, -5.6}, {10 * MHz, -9.8}, {16 * MHz, -13.1}};

constexpr LimitPoint cat4Next[] = {
    {1 * MHz, -56.0}, {4 * MHz, -47.0}, {10 * MHz, -41.0}, {16 * MHz, -38.0}, {20 * MHz, -36.0}};
constexpr LimitPoint cat4Att[] = {
    {1 * MHz, -2.1}, {4 * MHz, -4.3}, {10 * MHz, -7.2}, {16 * MHz, -8.9}, {20 * MHz, -10.2}};

constexpr LimitPoint cat5Next[] = {{1 * MHz, -62.0},    {4 * MHz, -53.0},  {10 * MHz, -47.0},
                                   {16 * MHz, -44.0},   {20 * MHz, -42.0}, {31.25 * MHz, -40.0},
                                   {62.5 * MHz, -35.0}, {100 * MHz, -32.0}};
constexpr LimitPoint cat5Att[] = {{1 * MHz, -2.1},     {4 * MHz, -4.3},   {10 * MHz, -6.6},
                                  {16 * MHz, -8.2},    {20 * MHz, -9.2},  {31.25 * MHz, -11.8},
                                  {62.5 * MHz, -17.1}, {100 * MHz, -22.0}};

// Same as cat 5 up to 16 MHz. From 20 MHz on it allows more crosstalk but less loss: at 100 MHz
// -29.0 against -32.0 dB for NEXT, and -19.0 against -22.0 dB for attenuation.
constexpr LimitPoint cat5altNext[] = {{1 * MHz, -62.0},    {4 * MHz, -53.0},  {10 * MHz, -47.0},
                                      {16 * MHz, -44.0},   {20 * MHz, -41.0}, {31.25 * MHz, -39.0},
                                      {62.5 * MHz, -33.0}, {100 * MHz, -29.0}};
// Not monotonic: -8.0 dB at 20 MHz is a smaller loss than -8.2 dB at 16 MHz.
constexpr LimitPoint cat5altAtt[] = {{1 * MHz, -2.1},     {4 * MHz, -4.3},   {10 * MHz, -6.6},
                                     {16 * MHz, -8.2},    {20 * MHz, -8.0},  {31.25 * MHz, -10.3},
                                     {62.5 * MHz, -15.0}, {100 * MHz, -19.0}};

constexpr LimitPoint classCNext[] = {
    {1 * MHz, -39.0}, {4 * MHz, -29.0}, {10 * MHz, -23.0}, {16 * MHz, -19.0}};
constexpr LimitPoint classCAtt[] = {{1 * MHz, -3.7}, {4 * MHz, -6.6}, {10 * MHz, -10.7}, {16 * MHz, -14.0}};

constexpr LimitPoint classDNext[] = {{1 * MHz, -54.0},    {4 * MHz, -45.0},  {10 * MHz, -39.0},
                                     {16 * MHz, -36.0},   {20 * MHz, -35.0}, {31.25 * MHz, -32.0},
                                     {62.5 * MHz, -27.0}, {100 * MHz, -24.0}};
constexpr LimitPoint classDAtt[] = {{1 * MHz, -2.5},     {4 * MHz, -4.8},   {10 * MHz, -7.5},
                                    {16 * MHz, -9.4},    {20 * MHz, -10.5}, {31.25 * MHz, -13.1},
                                    {62.5 * MHz, -18.4}, {100 * MHz, -23.2}};

// The position of a row is its index, so reordering rows changes what an index means. The count
// must not exceed the length of either table, because span::first does not allow for it.
const std::array<CablingStandard, STANDARD_COUNT> standards = {{
    {"TIA/EIA-568-A cat 5e", "TIA/EIA cat 5e", "cat5e", cat5eNext, cat5eAtt, 10},
    {"TIA/EIA-568-A cat 6", "TIA/EIA cat 6", "cat6", cat6Next, cat6Att, 11},
    {"ISO/IEC 11801 cat 3", "ISO/IEC cat 3", "cat3", cat3Next, cat3Att, 4},
    {"ISO/IEC 11801 cat 4", "ISO/IEC cat 4", "cat4", cat4Next, cat4Att, 5},
    {"ISO/IEC 11801 cat 5", "ISO/IEC cat 5", "cat5", cat5Next, cat5Att, 8},
    {"ISO/IEC 11801 cat 5 alternative", "ISO/IEC cat 5 alt", "cat5alt", cat5altNext, cat5altAtt, 8},
    {"ISO/IEC 11801 class C", "ISO/IEC cat C", "classC", classCNext, classCAtt, 4},
    {"ISO/IEC 11801 class D", "ISO/IEC cat D", "classD", classDNext, classDAtt, 8},
}};

} // namespace

// A negative index becomes a huge unsigned number, so one comparison catches both ends: -1 and 8
// both give 0, while 7 stays 7.
int validStandardIndex(int index)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(STANDARD_COUNT) ? index : 0;
}

int indexOfStandard(const CablingStandard& standard)
{
    // The difference of two element pointers counts entries, not bytes. It has a meaning only for
    // an entry of this very array.
    return int(&standard - standards.data());
}

// Rests on the row order: cat 6 at index 1 gives true, cat 3 at index 2 gives false. A new TIA/EIA
// row further down would not be recognised.
bool judgesLength(const CablingStandard& standard)
{
    // The first two of the table are the TIA/EIA ones.
    return indexOfStandard(standard) < 2;
}

// The entry lives as long as the program, so the reference may be kept. An index out of range
// gives cat 5e, the first row.
const CablingStandard& standardAt(int index)
{
    return standards[static_cast<std::size_t>(validStandardIndex(index))];
}

} // namespace kv
