// kabview-cli fingerprint: each report's fingerprint as the certificate prints it, so that anyone can
// check a certificate against the files.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "files/ReportFingerprints.h"
#include "present/Utf8.h"

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {nullptr};

int run(const CliOptions& o)
{
    if (o.operands.empty()) {
        std::fputs("kabview-cli: fingerprint needs at least one FILE\n", stderr);
        return EXIT_USAGE;
    }
    int status = EXIT_OK;
    for (const std::string& path : o.operands) {
        const Result<FingerprintedFile> file = fingerprintFile(path, evaluationOf(o));
        if (!file) {
            reportUnread(path, file.failure());
            status = EXIT_IO;
            continue;
        }
        if (file.value().entries.empty()) {
            reportNoReport(path);
            status = EXIT_IO;
            continue;
        }
        // A line per report that could be read: the file, its number, its fingerprint.
        const std::string shownPath = escapedForTerminal(path);
        std::string out;
        const FingerprintedFile& f = file.value();
        for (std::size_t i = 0; i < f.entries.size(); ++i)
            if (f.entries[i].record)
                out += shownPath + "\t" + f.entries[i].text() + "\t" +
                       fingerprintText(f.fingerprints.reports[i]) + "\n";
        if (!writeOut(out))
            return EXIT_IO;
    }
    return finishOut() ? status : EXIT_IO;
}

} // namespace

const Command FINGERPRINT_COMMAND = {
    "fingerprint", "fingerprint FILE...",
    "writes each report's fingerprint: the first 16 hexadecimal digits of the SHA-256 of its bytes", run,
    accepts};

} // namespace kv::cli
