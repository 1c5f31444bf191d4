#include "cli/NodeText.h"

#include "view/CableText.h"

#include <QLocale>

namespace kv::cli {

std::vector<std::string> FileNodeText(LoadedFile& file, const Evaluation& evaluation,
                                      const CachedTexts& texts, std::string_view decimalSeparator)
{
    std::vector<std::string> lines;
    for (ReportEntry& entry : file.entries) {
        if (entry.record)
            EvaluateRecord(*entry.record, evaluation);
        for (std::string& line : BuildCableText(entry.record.get(), file.name, entry.text,
                                                evaluation.standard->name, texts, decimalSeparator))
            lines.push_back(std::move(line));
    }
    return lines;
}

std::string SystemDecimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace kv::cli
