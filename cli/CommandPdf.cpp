// kabview-cli pdf: the printed report of the data text of every given file's node.

#include "cli/Commands.h"
#include "cli/NodeText.h"
#include "resources/LoadText.h"
#include "view/ReportPage.h"

#include <QDateTime>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"-o", nullptr};

int Run(const CliOptions& o)
{
    if (o.operands.empty() || !o.output) {
        std::fputs("kabview-cli: pdf needs -o OUT.pdf and at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    const Evaluation evaluation{&StandardAt(o.standard), o.pairs4};
    const CachedTexts texts = LoadCachedTexts(o.russian ? TextTable::RUS_STRING : TextTable::ENG_STRING);
    const std::string separator = SystemDecimalSeparator();
    int status = EXIT_OK;
    QStringList lines;
    for (const std::string& path : o.operands) {
        LoadedFile file = LoadReportFile(path, evaluation);
        if (!file.read) {
            std::fprintf(stderr, "kabview-cli: %s: %s\n", path.c_str(), file.reason.c_str());
            status = EXIT_IO;
            continue;
        }
        for (const std::string& line : FileNodeText(file, evaluation, texts, separator))
            lines << QString::fromStdString(line);
    }

    // Written whole or not at all: an old file of the name stays until the new one is complete.
    QSaveFile out(QString::fromStdString(*o.output));
    int pages = 0;
    if (out.open(QIODevice::WriteOnly)) {
        QPdfWriter pdf(&out);
        pdf.setTitle(QString::fromUtf8(REPORT_TITLE));
        pdf.setCreator(QStringLiteral("Kabview"));
        pages = RenderReport(pdf, lines, QDateTime::currentDateTime());
    }
    if (pages == 0 || !out.commit()) {
        std::fprintf(stderr, "kabview-cli: cannot write %s: %s\n", o.output->c_str(),
                     qPrintable(out.errorString()));
        return EXIT_IO;
    }
    return status;
}

} // namespace

const Command PDF_COMMAND = {"pdf", "pdf [--standard N] [--pairs 4|2] [--lang en|ru] -o OUT.pdf FILE...", Run,
                             accepts, true};

} // namespace kv::cli
