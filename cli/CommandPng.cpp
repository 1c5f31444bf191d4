// kabview-cli png: the four measurement pictures as the window shows them for a file's node or for
// one of its report nodes.

#include "cli/Commands.h"
#include "cli/FileNodes.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "files/SafeFileWrite.h"
#include "present/GraphGeometry.h"
#include "session/Session.h"
#include "texts/UserLocale.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"--standard", "--pairs", "--lang", "--size", "--report", "-o", nullptr};

// Encodes the picture in memory, then writes it as any file is: whole or not at all, a device or
// a pipe written into. Says why on stderr when it fails.
bool savePng(const QImage& image, const std::string& path)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&png, "PNG")) {
        sayError("cannot encode " + path);
        return false;
    }
    const QByteArray& bytes = png.data();
    const Result<void> written =
        replaceFileContents(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written)
        reportFailure(written.failure());
    return written.ok();
}

int run(const CliOptions& o)
{
    if (o.operands.size() != 1 || !o.output) {
        std::fputs("kabview-cli: png needs -o DIR and one FILE\n", stderr);
        return EXIT_USAGE;
    }
    const std::string& path = o.operands[0];
    const Evaluation evaluation = evaluationOf(o);
    auto file = loadReportFile(path, evaluation);
    if (!file) {
        reportUnread(path, file.failure());
        return EXIT_IO;
    }
    const ReportScan& entries = file.value();
    if (o.report && std::size_t(*o.report) > entries.size()) {
        sayError(path + " has " + std::to_string(entries.size()) + " reports, not " +
                 std::to_string(*o.report));
        return EXIT_USAGE;
    }

    const QString dir = QString::fromStdString(*o.output);
    if (!QDir().mkpath(dir)) {
        sayError("cannot create " + *o.output);
        return EXIT_IO;
    }
    // A file node shows all its reports on top of each other, a report node its own, at the size of
    // the picture pages; the strips follow the page height.
    judgeEntries(entries.entries, evaluation);
    const Presenter node(shownReports(path, entries, o.report.value_or(0)), evaluation,
                         interfaceTexts(languageOf(o)), systemDecimalSeparator());
    const QSize size(o.width.value_or(DESIGNED_PAGE_SIZE.width),
                     o.height.value_or(DESIGNED_PAGE_SIZE.height));
    const std::pair<PictureKind, const char*> outputs[] = {{PictureKind::WireMap, "wiremap.png"},
                                                           {PictureKind::Length, "length.png"},
                                                           {PictureKind::Next, "next.png"},
                                                           {PictureKind::Attenuation, "attenuation.png"}};
    const auto target = [&dir](const char* name) {
        return QFile::encodeName(QDir(dir).filePath(QString::fromLatin1(name))).toStdString();
    };
    for (const auto& [kind, name] : outputs)
        if (outputIsAnInput(target(name), o.operands))
            return EXIT_USAGE;
    for (const auto& [kind, name] : outputs)
        if (!savePng(node.picture(kind, size, size.height()), target(name)))
            return EXIT_IO;
    return EXIT_OK;
}

} // namespace

const Command PNG_COMMAND = {
    "png",
    "png [--standard N] [--pairs 4|2] [--lang en|ru] [--size WxH] [--report N] -o DIR FILE",
    "draws the four pictures of the file (or of one report) into DIR: wiremap, length, next and "
    "attenuation.png",
    run,
    accepts,
    true};

} // namespace kv::cli
