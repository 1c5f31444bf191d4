// kabview-cli pdf: the printed report of the data text of every given file's node.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "files/ReportFingerprints.h"
#include "files/SafeFileWrite.h"
#include "render/Certificate.h"
#include "render/ReportPage.h"
#include "session/CertificateSources.h"
#include "texts/UserLocale.h"

#include <QBuffer>
#include <QDateTime>
#include <QPdfWriter>

#include <cstdint>
#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--standard",     "--pairs",  "--strict", "--lang", "--certificate", "--paper",
                               "--only-failing", "--report", "-o",       "--job",  nullptr};

// The files of the operands read with their fingerprints, each with its reports (the one `--report`
// names alone), into `sources`, which keeps copies of their records. A file that cannot be read or
// holds no report is named on stderr and makes the result EXIT_IO; a report number past the end is a
// usage error.
int readCertifiedFiles(const CliOptions& o, CertificateSources& sources)
{
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        Result<FingerprintedFile> file = fingerprintFile(path, evaluationOf(o));
        if (!file) {
            reportUnread(path, file.failure());
            status = EXIT_IO;
            continue;
        }
        const std::vector<ReportEntry>& entries = file.value().entries;
        // A file of anything but reports would otherwise pass for an empty set of cables.
        if (entries.empty()) {
            reportNoReport(path);
            status = EXIT_IO;
            continue;
        }
        if (o.report && std::size_t(*o.report) > entries.size()) {
            sayError(path + " has " + std::to_string(entries.size()) + " reports, not " +
                     std::to_string(*o.report));
            return EXIT_USAGE;
        }
        const std::size_t first = o.report ? std::size_t(*o.report) - 1 : 0;
        sources.addReadFile(fileNameOf(path), entries, file.value().fingerprints, nullptr, first,
                            o.report ? first + 1 : SIZE_MAX);
    }
    return status;
}

// The certificate of every report of the files or the job (of the one report `--report` names, of
// those that failed with `--only-failing`), each with the fingerprint of its bytes, written whole or
// not at all.
int writeCertificate(const CliOptions& o)
{
    if (o.report && (o.job || o.operands.size() != 1)) {
        std::fputs("kabview-cli: pdf --report takes one FILE\n", stderr);
        return EXIT_USAGE;
    }
    CertificateSources sources;
    CertificateRequest request;
    int status = EXIT_OK;
    if (o.job) {
        const std::optional<LoadedJob> job = loadJobOption(o, status);
        if (!job)
            return status;
        if (outputIsAJobInput(*o.output, *job))
            return EXIT_USAGE;
        sources = certificateSourcesOf(*job);
        request = certificateRequestOf(*job);
        request.evaluation = evaluationOf(o, job->job);
    } else {
        status = readCertifiedFiles(o, sources);
        if (status == EXIT_USAGE)
            return status;
        request.evaluation = evaluationOf(o);
    }
    // A certificate of nothing would pass for one of the files given: when no file was read or
    // none held a report, nothing is written.
    if (sources.files.empty())
        return EXIT_IO;
    request.onlyFailing = o.onlyFailing;
    CertificateSetup setup;
    setup.language = languageOf(o);
    setup.paper = o.letter ? QPageSize::Letter : QPageSize::A4;
    setup.date = QDateTime::currentDateTime();
    setup.decimalSeparator = systemDecimalSeparator();
    const CertificateContents contents =
        certificateContents(request, std::move(sources.files), std::move(sources.reports));
    // Drawn on every core, each page written to the file as it is done.
    const auto pages = [&](const ContentsSink& sink) { return writeCertificateInto(sink, contents, setup); };
    if (const Result<void> written = replaceFileContents(*o.output, pages); !written) {
        reportFailure(written.failure());
        return EXIT_IO;
    }
    return status;
}

int run(const CliOptions& o)
{
    if ((o.operands.empty() && !o.job) || !o.output) {
        std::fputs("kabview-cli: pdf needs -o OUT.pdf and at least one FILE or --job JOB\n", stderr);
        return EXIT_USAGE;
    }
    // A job's own file is refused before it is read, its report files once it names them.
    if (outputIsAnInput(*o.output, o.job ? std::vector<std::string>{*o.job} : o.operands))
        return EXIT_USAGE;
    if (o.certificate)
        return writeCertificate(o);
    if (o.report || o.onlyFailing) {
        std::fputs("kabview-cli: --report and --only-failing go with --certificate\n", stderr);
        return EXIT_USAGE;
    }
    QStringList lines;
    int read = 0;
    int status = EXIT_OK;
    if (o.job) {
        // Each report of a job headed by its label and test time (the presenter's data text).
        std::optional<LoadedJob> job = loadJobOption(o, status);
        if (!job)
            return status;
        if (outputIsAJobInput(*o.output, *job))
            return EXIT_USAGE;
        forEachJobFileNode(o, *job, NameForm::AsKept, [&](const Presenter& node) {
            lines << node.dataTextLines();
            ++read;
            return true;
        });
    } else {
        status = forEachFileNode(o, NameForm::AsKept, [&lines, &read](const Presenter& node) {
            lines << node.dataTextLines();
            ++read;
            return true;
        });
    }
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
    "pdf [--standard N] [--pairs 4|2] [--strict] [--lang en|ru] [--certificate [--paper a4|letter] "
    "[--only-failing] [--report N]] -o OUT.pdf (FILE... | --job JOB)",
    "writes the printed report of the files or, with --certificate, their certificate",
    run,
    accepts,
    true};

} // namespace kv::cli
