#include "cli/NodeText.h"

#include "texts/LoadText.h"
#include "present/CableText.h"

#include <QLocale>

#include <cstdio>

namespace kv::cli {

std::vector<std::string> fileNodeText(LoadedFile& file, const Evaluation& evaluation,
                                      const CachedTexts& texts, std::string_view decimalSeparator)
{
    std::vector<std::string> lines;
    for (ReportEntry& entry : file.entries) {
        if (entry.record)
            evaluateRecord(*entry.record, evaluation);
        for (std::string& line : buildCableText(entry.record.get(), file.name, entry.text,
                                                evaluation.standard->name, texts, decimalSeparator))
            lines.push_back(std::move(line));
    }
    return lines;
}

int forEachFileNodeText(const CliOptions& o, const std::function<bool(std::vector<std::string>)>& take)
{
    const Evaluation evaluation{&standardAt(o.standard), o.pairs4};
    const CachedTexts texts = loadCachedTexts(o.russian ? TextTable::RUS_STRING : TextTable::ENG_STRING);
    // The separator the window shows, so that a script sees the same numbers.
    const std::string separator = systemDecimalSeparator();
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        LoadedFile file = loadReportFile(path, evaluation);
        if (!file.read) {
            std::fprintf(stderr, "kabview-cli: %s: %s\n", path.c_str(), file.reason.c_str());
            status = EXIT_IO;
            continue;
        }
        if (!take(fileNodeText(file, evaluation, texts, separator)))
            return EXIT_IO;
    }
    return status;
}

std::string systemDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace kv::cli
