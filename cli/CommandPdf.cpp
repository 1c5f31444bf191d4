// kabview-cli pdf: the printed report of the data text of every given file's node.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "files/SafeFileWrite.h"
#include "render/Certificate.h"
#include "render/ReportPage.h"

#include <QBuffer>
#include <QDateTime>
#include <QPdfWriter>

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"-o", "--certificate", "--paper", nullptr};

// The certificate of every report of the files, written whole or not at all.
int writeCertificate(const CliOptions& o)
{
    std::vector<ReportScan> loaded; // owns the records the reports point into
    std::vector<ShownReport> reports;
    std::vector<std::string> files;
    loaded.reserve(o.operands.size());
    const int status = forEachLoadedFile(o, [&](const std::string& path, ReportScan& scan) {
        loaded.push_back(std::move(scan));
        files.push_back(fileNameOf(path));
        for (ShownReport& report : listedReports(*shownReports(path, loaded.back())))
            reports.push_back(std::move(report));
        return true;
    });
    // A certificate of nothing would pass for one of the files given: when no file was read or
    // none held a report, nothing is written.
    if (files.empty())
        return EXIT_IO;
    CertificateSetup setup;
    setup.evaluation = evaluationOf(o);
    setup.language = languageOf(o);
    setup.paper = o.letter ? QPageSize::Letter : QPageSize::A4;
    setup.date = QDateTime::currentDateTime();
    setup.decimalSeparator = systemDecimalSeparator();
    const QByteArray pdf = certificatePdf(reports, files, setup);
    if (const Result<void> written =
            replaceFileContents(*o.output, std::string_view(pdf.constData(), std::size_t(pdf.size())));
        !written) {
        reportFailure(written.failure());
        return EXIT_IO;
    }
    return status;
}

int run(const CliOptions& o)
{
    if (o.operands.empty() || !o.output) {
        std::fputs("kabview-cli: pdf needs -o OUT.pdf and at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    if (o.certificate)
        return writeCertificate(o);
    QStringList lines;
    int read = 0;
    const int status = forEachFileNode(o, NameForm::AsKept, [&lines, &read](const Presenter& node) {
        lines << node.dataTextLines();
        ++read;
        return true;
    });
    // A report of nothing would pass for one of the files given: when no file was read or none
    // held a report, nothing is written.
    if (read == 0)
        return EXIT_IO;

    // Laid out in memory, then written as any file is: whole or not at all, a device or a pipe
    // written into.
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter pdf(&pdfBytes);
        pdf.setTitle(QString::fromUtf8(REPORT_TITLE));
        pdf.setCreator(QStringLiteral("Kabview"));
        pages = renderReport(pdf, lines, QDateTime::currentDateTime(),
                             o.russian ? Language::Russian : Language::English);
    }
    if (pages == 0) {
        sayError("cannot lay out the report for " + *o.output);
        return EXIT_IO;
    }
    const QByteArray& bytes = pdfBytes.data();
    const Result<void> written =
        replaceFileContents(*o.output, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written) {
        reportFailure(written.failure());
        return EXIT_IO;
    }
    return status;
}

} // namespace

const Command PDF_COMMAND = {
    "pdf",
    "pdf [--standard N] [--pairs 4|2] [--lang en|ru] [--certificate [--paper a4|letter]] -o OUT.pdf FILE...",
    run, accepts, true};

} // namespace kv::cli
