// kabview-cli pdf: the printed report of the data text of every given file's node.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "files/ReportFingerprints.h"
#include "files/SafeFileWrite.h"
#include "render/Certificate.h"
#include "render/ReportPage.h"
#include "texts/UserLocale.h"

#include <QBuffer>
#include <QDateTime>
#include <QPdfWriter>

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--standard",     "--pairs",  "--strict", "--lang", "--certificate", "--paper",
                               "--only-failing", "--report", "-o",       "--job",  nullptr};

// The certificate of every report of the files (of the one report `--report` names, of those that
// failed with `--only-failing`), each with the fingerprint of its bytes, written whole or not at all.
int writeCertificate(const CliOptions& o)
{
    if (o.report && (o.job || o.operands.size() != 1)) {
        std::fputs("kabview-cli: pdf --report takes one FILE\n", stderr);
        return EXIT_USAGE;
    }
    std::vector<FingerprintedFile> loaded; // owns the records the reports point into
    std::vector<ShownReport> reports;
    std::vector<CertificateFile> files;
    std::optional<LoadedJob> job;
    int status = EXIT_OK;
    if (o.job) {
        job = loadJobOption(o, status);
        if (!job)
            return status;
        for (std::size_t i = 0; i < job->files.size(); ++i) {
            if (job->unread[i])
                continue;
            const FileFingerprints& prints = job->fingerprints[i];
            files.push_back({fileNameOf(job->files[i].path), prints.sha256});
            std::vector<ShownReport> listed = listedReports(*jobFileReports(*job, i, NameForm::AsKept));
            for (std::size_t r = 0; r < listed.size(); ++r) {
                if (listed[r].record && r < prints.reports.size())
                    listed[r].fingerprint = fingerprintText(prints.reports[r]);
                reports.push_back(std::move(listed[r]));
            }
        }
    } else {
        loaded.reserve(o.operands.size());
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
            loaded.push_back(std::move(file).value());
            const FingerprintedFile& f = loaded.back();
            files.push_back({fileNameOf(path), f.fingerprints.sha256});
            const std::size_t first = o.report ? std::size_t(*o.report) - 1 : 0;
            const std::size_t last = o.report ? first + 1 : f.entries.size();
            for (std::size_t i = first; i < last; ++i) {
                const ReportEntry& entry = f.entries[i];
                reports.push_back(
                    {files.back().name, entry.text(), entry.record, entry.errorLine, false,
                     entry.record ? fingerprintText(f.fingerprints.reports[i]) : std::string()});
            }
        }
    }
    // A certificate of nothing would pass for one of the files given: when no file was read or
    // none held a report, nothing is written.
    if (files.empty())
        return EXIT_IO;
    CertificateSetup setup;
    setup.evaluation = job ? evaluationOf(o, job->job) : evaluationOf(o);
    setup.onlyFailing = o.onlyFailing;
    if (job) {
        setup.job = job->job.details;
        setup.notTested = notTestedLabels(job->job, job->labelling);
    }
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
    if ((o.operands.empty() && !o.job) || !o.output) {
        std::fputs("kabview-cli: pdf needs -o OUT.pdf and at least one FILE or --job JOB\n", stderr);
        return EXIT_USAGE;
    }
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
