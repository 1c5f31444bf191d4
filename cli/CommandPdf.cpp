// kabview-cli pdf: the printed report of the data text of every given file's node.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "render/ReportPage.h"

#include <QDateTime>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"-o", nullptr};

int run(const CliOptions& o)
{
    if (o.operands.empty() || !o.output) {
        std::fputs("kabview-cli: pdf needs -o OUT.pdf and at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    QStringList lines;
    const int status = forEachFileNode(o, [&lines](const Presenter& node) {
        lines << node.dataTextLines();
        return true;
    });

    // Written whole or not at all: an old file of the name stays until the new one is complete.
    QSaveFile out(QString::fromStdString(*o.output));
    int pages = 0;
    if (out.open(QIODevice::WriteOnly)) {
        QPdfWriter pdf(&out);
        pdf.setTitle(QString::fromUtf8(REPORT_TITLE));
        pdf.setCreator(QStringLiteral("Kabview"));
        pages = renderReport(pdf, lines, QDateTime::currentDateTime(),
                             o.russian ? Language::Russian : Language::English);
    }
    if (pages == 0 || !out.commit()) {
        std::fprintf(stderr, "kabview-cli: cannot write %s: %s\n", o.output->c_str(),
                     qPrintable(out.errorString()));
        return EXIT_IO;
    }
    return status;
}

} // namespace

const Command PDF_COMMAND = {"pdf", "pdf [--standard N] [--pairs 4|2] [--lang en|ru] -o OUT.pdf FILE...", run,
                             accepts, true};

} // namespace kv::cli
