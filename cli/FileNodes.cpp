#include "cli/FileNodes.h"

#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "present/Utf8.h"

namespace kv::cli {

Language languageOf(const CliOptions& options)
{
    return options.russian ? Language::Russian : Language::English;
}

Evaluation evaluationOf(const CliOptions& options)
{
    return Evaluation{&standardAt(options.standard), options.pairs4,
                      options.strict ? VerdictRule::Strict : VerdictRule::Tester};
}

namespace {

class EntryReports : public ShownReports
{
public:
    EntryReports(std::string fileText, const ReportScan& scan, int only)
        : m_fileText(std::move(fileText)), m_scan(scan), m_only(only)
    {
    }

    std::size_t count() const override { return m_only ? 1 : m_scan.size(); }
    std::string fileText() const override { return m_fileText; }
    std::string reportText(std::size_t index) const override { return entry(index).text(); }
    MeasurementRecord* record(std::size_t index) const override { return entry(index).record; }
    std::uint32_t errorLine(std::size_t index) const override { return entry(index).errorLine; }

private:
    const ReportEntry& entry(std::size_t index) const
    {
        return m_scan[m_only ? std::size_t(m_only) - 1 : index];
    }

    std::string m_fileText;
    const ReportScan& m_scan;
    int m_only;
};

} // namespace

std::unique_ptr<const ShownReports> shownReports(const std::string& path, const ReportScan& scan,
                                                 int only, NameForm form)
{
    const std::string name = fileNameOf(path);
    return std::make_unique<EntryReports>(form == NameForm::Escaped ? escapedForTerminal(name) : name,
                                          scan, only);
}

int forEachLoadedFile(
    const CliOptions& o,
    const std::function<bool(const std::string& path, ReportScan& scan)>& take)
{
    const Evaluation evaluation = evaluationOf(o);
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        auto file = loadReportFile(path, evaluation);
        if (!file) {
            reportUnread(path, file.failure());
            status = EXIT_IO;
            continue;
        }
        // A file of anything but reports would otherwise pass for an empty set of cables.
        if (file.value().empty()) {
            reportNoReport(path);
            status = EXIT_IO;
            continue;
        }
        if (!take(path, file.value()))
            return EXIT_IO;
    }
    return status;
}

int forEachFileNode(const CliOptions& o, NameForm form, const std::function<bool(const Presenter&)>& take)
{
    const Evaluation evaluation = evaluationOf(o);
    const InterfaceTexts texts = interfaceTexts(languageOf(o));
    // The separator the window shows, so that a script sees the same numbers.
    const std::string separator = systemDecimalSeparator();
    return forEachLoadedFile(o, [&](const std::string& path, ReportScan& scan) {
        return take(Presenter(shownReports(path, scan, 0, form), evaluation, texts, separator));
    });
}

} // namespace kv::cli
