// kabview-cli summary: one row per report of each file with its verdicts, lengths and worst margins,
// as text columns in the interface language or as CSV.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "present/SummaryCsv.h"
#include "present/Utf8.h"
#include "texts/UserLocale.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--standard", "--pairs", "--strict", "--lang", "--csv", "--job", nullptr};

using Cells = std::vector<std::string>;

// Characters, not bytes: a Cyrillic letter is two bytes and one column.
std::size_t widthOf(const std::string& text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool rightAligned(SummaryColumn c)
{
    return c == SummaryColumn::Number || c == SummaryColumn::ShortestLength ||
           c == SummaryColumn::LongestLength;
}

// The table of `shown` columns with every column as wide as its widest cell, two blanks between
// columns.
std::string columns(const std::vector<Cells>& table, const std::vector<SummaryColumn>& shown)
{
    std::vector<std::size_t> widths(shown.size());
    for (const Cells& cells : table)
        for (std::size_t c = 0; c < shown.size(); ++c)
            widths[c] = std::max(widths[c], widthOf(cells[c]));
    std::string out;
    for (const Cells& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < shown.size(); ++c) {
            const std::string& cell = cells[c];
            const std::string pad(widths[c] - widthOf(cell), ' ');
            if (c > 0)
                line += "  ";
            line += rightAligned(shown[c]) ? pad + cell : cell + pad;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

// The summary of the job of --job as CSV: the label first, the planned labels not tested as rows
// of their own at the end.
int jobCsv(const CliOptions& o)
{
    int status = EXIT_OK;
    std::optional<LoadedJob> job = loadJobOption(o, status);
    if (!job)
        return status;
    if (!writeOut(jobSummaryCsvHeader()))
        return EXIT_IO;
    const int written = forEachJobFileNode(o, *job, NameForm::AsKept, [](const Presenter& node) {
        return writeOut(jobSummaryCsvLines(node.summaryRows()));
    });
    if (written != EXIT_OK || !writeOut(jobSummaryCsvLines(notTestedRows(*job))) || !finishOut())
        return EXIT_IO;
    return status;
}

int run(const CliOptions& o)
{
    if (o.job && o.csv)
        return jobCsv(o);
    if (o.operands.empty() && !o.job) {
        std::fputs("kabview-cli: summary needs at least one FILE or --job JOB\n", stderr);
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
    std::vector<SummaryColumn> shown;
    if (o.job)
        shown.push_back(SummaryColumn::Label);
    for (int c = 0; c < SUMMARY_COLUMN_COUNT; ++c)
        shown.push_back(SummaryColumn(c));
    std::vector<Cells> table(1);
    for (const SummaryColumn c : shown)
        table[0].push_back(c == SummaryColumn::Label ? texts.summary.labelTitle
                                                     : texts.summary.columnTitles[std::size_t(c)]);
    SummaryCounts counts;
    const auto add = [&](const SummaryRow& row) {
        Cells cells;
        for (const SummaryColumn c : shown)
            cells.push_back(validUtf8(summaryCell(row, c, texts.summary, separator)));
        table.push_back(std::move(cells));
        counts.add(row);
    };
    int status = EXIT_OK;
    VerdictRule rule = evaluationOf(o).rule;
    if (o.job) {
        std::optional<LoadedJob> job = loadJobOption(o, status);
        if (!job)
            return status;
        rule = evaluationOf(o, job->job).rule;
        if (forEachJobFileNode(o, *job, NameForm::Escaped, [&](const Presenter& node) {
                for (const SummaryRow& row : node.summaryRows())
                    add(row);
                return true;
            }) != EXIT_OK)
            return EXIT_IO;
        for (SummaryRow row : notTestedRows(*job)) {
            row.jobLabel.label = escapedForTerminal(row.jobLabel.label);
            add(row);
        }
    } else {
        status = forEachFileNode(o, NameForm::Escaped, [&](const Presenter& node) {
            for (const SummaryRow& row : node.summaryRows())
                add(row);
            return true;
        });
    }
    if (table.size() == 1)
        return status;
    const bool written = writeOut(columns(table, shown) + countsLine(counts, texts.summary) + "\n" +
                                  ruleName(rule, texts.summary) + "\n") &&
                         finishOut();
    return written ? status : EXIT_IO;
}

} // namespace

const Command SUMMARY_COMMAND = {
    "summary", "summary [--standard N] [--pairs 4|2] [--strict] [--lang en|ru] [--csv] (FILE... | --job JOB)",
    "writes one row per report (verdicts, lengths, margins, checks passed) and the counts", run, accepts};

} // namespace kv::cli
