// kabview-cli png: the four measurement pictures as the window shows them for a file's node or for
// one of its report nodes.

#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "files/ReportFile.h"
#include "model/Evaluation.h"
#include "present/GraphGeometry.h"
#include "render/GraphPictures.h"
#include "texts/TextTables.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>
#include <string>

namespace kv::cli {

namespace {

const char* const accepts[] = {"-o", "--size", "--report", nullptr};

// Writes the picture whole or not at all.
bool savePng(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

int run(const CliOptions& o)
{
    if (o.operands.size() != 1 || !o.output) {
        std::fputs("kabview-cli: png needs -o DIR and one FILE\n", stderr);
        return EXIT_USAGE;
    }
    const Evaluation evaluation{&standardAt(o.standard), o.pairs4};
    auto file = loadReportFile(o.operands[0], evaluation);
    if (!file) {
        reportUnread(o.operands[0], file.failure());
        return EXIT_IO;
    }
    std::vector<ReportEntry>& entries = file.value();
    if (o.report && std::size_t(*o.report) > entries.size()) {
        std::fprintf(stderr, "kabview-cli: %s has %zu reports, not %d\n", o.operands[0].c_str(),
                     entries.size(), *o.report);
        return EXIT_USAGE;
    }

    // The picture pages' size; the strips follow the page height.
    const QSize size(o.width.value_or(DESIGNED_PAGE_SIZE.width),
                     o.height.value_or(DESIGNED_PAGE_SIZE.height));
    const Language language = o.russian ? Language::Russian : Language::English;
    GraphPictures pictures;
    const InterfaceTexts texts = interfaceTexts(language);
    clearGraphs(pictures, GraphSizes{size, size, size, size, size.height()}, texts.pairNames, texts.pairLinkNames);
    // A file node draws all its reports on top of each other, a report node its own; each is judged
    // afresh first, as the window does.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MeasurementRecord* record = entries[i].record.get();
        if (!record || (o.report && i + 1 != std::size_t(*o.report)))
            continue;
        evaluateRecord(*record, evaluation);
        drawGraphs(pictures, size.height(), *record, *evaluation.standard);
    }

    const QString dir = QString::fromStdString(*o.output);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "kabview-cli: cannot create %s\n", o.output->c_str());
        return EXIT_IO;
    }
    const struct
    {
        const char* name;
        const QImage& image;
    } outputs[] = {{"wiremap.png", pictures.wireMap},
                   {"length.png", pictures.length},
                   {"next.png", pictures.next},
                   {"attenuation.png", pictures.attenuation}};
    for (const auto& out : outputs) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(out.name));
        if (!savePng(out.image, path)) {
            std::fprintf(stderr, "kabview-cli: cannot write %s\n", qPrintable(path));
            return EXIT_IO;
        }
    }
    return EXIT_OK;
}

} // namespace

const Command PNG_COMMAND = {
    "png", "png [--standard N] [--pairs 4|2] [--lang en|ru] [--size WxH] [--report N] -o DIR FILE", run,
    accepts, true};

} // namespace kv::cli
