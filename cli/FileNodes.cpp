#include "cli/FileNodes.h"

#include "cli/StandardOutput.h"
#include "files/ReportFile.h"

namespace kv::cli {

Language languageOf(const CliOptions& options)
{
    return options.russian ? Language::Russian : Language::English;
}

Evaluation evaluationOf(const CliOptions& options)
{
    return Evaluation{&standardAt(options.standard), options.pairs4};
}

std::vector<ShownReport> shownReports(const std::string& path, std::vector<ReportEntry>& entries, int only)
{
    const std::string fileText = fileNameOf(path);
    std::vector<ShownReport> reports;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (only == 0 || i + 1 == std::size_t(only))
            reports.push_back({fileText, entries[i].text(), entries[i].record.get(), entries[i].errorLine});
    return reports;
}

int forEachFileNode(const CliOptions& o, const std::function<bool(const Presenter&)>& take)
{
    const Evaluation evaluation = evaluationOf(o);
    const InterfaceTexts texts = interfaceTexts(languageOf(o));
    // The separator the window shows, so that a script sees the same numbers.
    const std::string separator = systemDecimalSeparator();
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        auto file = loadReportFile(path, evaluation);
        if (!file) {
            reportUnread(path, file.failure());
            status = EXIT_IO;
            continue;
        }
        if (!take(Presenter(shownReports(path, file.value()), evaluation, texts, separator)))
            return EXIT_IO;
    }
    return status;
}

} // namespace kv::cli
