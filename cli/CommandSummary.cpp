// kabview-cli summary: one row per report of each file with its verdicts, lengths and worst margins,
// as text columns in the interface language or as CSV.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "present/SummaryCsv.h"
#include "present/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--csv", "--strict", nullptr};

using Cells = std::array<std::string, SUMMARY_COLUMN_COUNT>;

// Characters, not bytes: a Cyrillic letter is two bytes and one column.
std::size_t widthOf(const std::string& text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool rightAligned(int column)
{
    const auto c = SummaryColumn(column);
    return c == SummaryColumn::Number || c == SummaryColumn::ShortestLength ||
           c == SummaryColumn::LongestLength;
}

// The table with every column as wide as its widest cell, two blanks between columns.
std::string columns(const std::vector<Cells>& table)
{
    std::array<std::size_t, SUMMARY_COLUMN_COUNT> widths{};
    for (const Cells& cells : table)
        for (int c = 0; c < SUMMARY_COLUMN_COUNT; ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], widthOf(cells[std::size_t(c)]));
    std::string out;
    for (const Cells& cells : table) {
        std::string line;
        for (int c = 0; c < SUMMARY_COLUMN_COUNT; ++c) {
            const std::string& cell = cells[std::size_t(c)];
            const std::string pad(widths[std::size_t(c)] - widthOf(cell), ' ');
            if (c > 0)
                line += "  ";
            line += rightAligned(c) ? pad + cell : cell + pad;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

int run(const CliOptions& o)
{
    if (o.operands.empty()) {
        std::fputs("kabview-cli: summary needs at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    // Nothing is printed when no file holds a report: stderr says why, and the status is EXIT_IO.
    if (o.csv) {
        // One file at a time, so a run over many large files holds one of them only. CSV is data:
        // names stay as kept.
        bool headed = false;
        const int status = forEachFileNode(o, NameForm::AsKept, [&headed](const Presenter& node) {
            const std::string header = headed ? std::string() : summaryCsvHeader();
            headed = true;
            return writeOut(header + summaryCsvLines(node.summaryRows()));
        });
        return finishOut() ? status : EXIT_IO;
    }

    // Text columns need every row before the first line: their widths. They are for a terminal, so
    // names are escaped.
    const InterfaceTexts texts = interfaceTexts(languageOf(o));
    const std::string separator = systemDecimalSeparator();
    std::vector<Cells> table(1);
    for (int c = 0; c < SUMMARY_COLUMN_COUNT; ++c)
        table[0][std::size_t(c)] = texts.summary.columnTitles[std::size_t(c)];
    SummaryCounts counts;
    const int status = forEachFileNode(o, NameForm::Escaped, [&](const Presenter& node) {
        for (const SummaryRow& row : node.summaryRows()) {
            Cells cells;
            for (int c = 0; c < SUMMARY_COLUMN_COUNT; ++c)
                cells[std::size_t(c)] =
                    validUtf8(summaryCell(row, SummaryColumn(c), texts.summary, separator));
            table.push_back(std::move(cells));
            counts.add(row.verdict);
        }
        return true;
    });
    if (table.size() == 1)
        return status;
    const bool written = writeOut(columns(table) + countsLine(counts, texts.summary) + "\n") && finishOut();
    return written ? status : EXIT_IO;
}

} // namespace

const Command SUMMARY_COMMAND = {
    "summary", "summary [--standard N] [--pairs 4|2] [--strict] [--lang en|ru] [--csv] FILE...", run,
    accepts};

} // namespace kv::cli
