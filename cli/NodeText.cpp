/*
 * Turns report files into lines of text: an operand is loaded, its records are judged, and the
 * lines of its reports are gathered into one list that goes to the caller's function before the
 * next file is loaded.
 */
#include "cli/NodeText.h"

#include "cli/StandardOutput.h"

#include "present/DataText.h"
#include "texts/TextTables.h"

#include <QLocale>

#include <cstdio>

namespace kv::cli {

std::vector<std::string> fileNodeText(const std::string& name, std::vector<ReportEntry>& entries,
                                      const Evaluation& evaluation, const DataTextPhrases& texts,
                                      std::string_view decimalSeparator)
{
    std::vector<std::string> lines;
    // An entry without a record is not judged, but it still reaches buildDataText, with a null
    // record and its own text.
    for (ReportEntry& entry : entries) {
        if (entry.record)
            evaluateRecord(*entry.record, evaluation);
        for (std::string& line : buildDataText(entry.record.get(), name, entry.text,
                                                evaluation.standard->name, texts, decimalSeparator))
            lines.push_back(std::move(line));
    }
    return lines;
}

int forEachFileNodeText(const CliOptions& o, const std::function<bool(std::vector<std::string>)>& take)
{
    const Evaluation evaluation{&standardAt(o.standard), o.pairs4};
    const DataTextPhrases texts = interfaceTexts(o.russian ? Language::Russian : Language::English).dataText;
    // The separator the window shows, so that a script sees the same numbers.
    const std::string separator = systemDecimalSeparator();
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        auto file = loadReportFile(path, evaluation);
        if (!file) {
            reportUnread(path, file.failure());
            // The failure is remembered while the loop goes on: of three files with the second
            // unreadable, `take` gets the first and third, and the result is still EXIT_IO.
            status = EXIT_IO;
            continue;
        }
        if (!take(fileNodeText(fileNameOf(path), file.value(), evaluation, texts, separator)))
            return EXIT_IO;
    }
    return status;
}

std::string systemDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace kv::cli
