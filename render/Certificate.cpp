#include "render/Certificate.h"

#include "render/CertificateCable.h"
#include "render/CertificatePages.h"
#include "render/CertificateSummary.h"
#include "texts/DateText.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QStringList>

namespace kv {

namespace {

using namespace certificate;

// The evaluation's facts and the date, on the first page and on every cable's.
Facts evaluationFacts(const CertificateContents& contents, const CertificateSetup& setup,
                      const SummaryPhrases& phrases)
{
    const Language language = setup.language;
    const Evaluation& evaluation = contents.evaluation;
    return {
        {loadText("STR_CERT_STANDARD", language),
         text(evaluation.standard->name) + QStringLiteral(", ") +
             loadText(evaluation.pairs4 ? "MENU_4PAIR" : "MENU_2PAIR", language)},
        {loadText("STR_CERT_RULE", language), text(ruleName(evaluation.rule, phrases))},
        {loadText("STR_CERT_MARGINS", language),
         text(marginRangeText(*evaluation.standard, phrases, setup.decimalSeparator))},
        {loadText("STR_CERT_DATE", language), shortDateTimeText(setup.date, language)},
    };
}

// The summary's facts: a job's details first, then the files and the evaluation's facts.
Facts summaryFacts(const CertificateContents& contents, const Facts& evaluation, Language language)
{
    Facts facts;
    if (contents.job) {
        const JobDetails& d = *contents.job;
        for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"STR_JOB_NAME", &d.name},
                                         {"STR_JOB_CUSTOMER", &d.customer},
                                         {"STR_JOB_SITE", &d.site},
                                         {"STR_JOB_CONTRACTOR", &d.contractor},
                                         {"STR_JOB_OPERATOR", &d.operatorName},
                                         {"STR_JOB_TESTERMODEL", &d.testerModel},
                                         {"STR_JOB_TESTERSERIAL", &d.testerSerial},
                                         {"STR_JOB_CALIBRATED", &d.calibrated}})
            if (!value->empty())
                facts.emplace_back(loadText(key, language), text(*value));
    }
    QStringList fileNames;
    for (const CertificateFile& file : contents.files)
        fileNames << text(file.name);
    facts.emplace_back(loadText("STR_CERT_FILES", language), fileNames.join(QStringLiteral(", ")));
    facts.insert(facts.end(), evaluation.begin(), evaluation.end());
    return facts;
}

// How many pages the summary takes: drawn into a picture thrown away, for "page 2 of 9".
int summaryPageCount(const SummaryPages& summary, const CertificateSetup& setup, const QString& contractor,
                     QSizeF size)
{
    QPicture scratch;
    QPainter painter(&scratch);
    PageWriter counting(nullptr, painter, setup, contractor, size, 0);
    summary.draw(counting);
    return counting.page();
}

} // namespace

QByteArray certificatePdf(const CertificateContents& contents, const CertificateSetup& setup,
                          const CertificateProgress& progress)
{
    const Language language = setup.language;
    const InterfaceTexts texts = interfaceTexts(language);
    const Facts evaluation = evaluationFacts(contents, setup, texts.summary);
    const SummaryPages summary =
        summaryPagesOf(contents, summaryFacts(contents, evaluation, language), setup, texts.summary);
    const QString contractor = text(contents.contractor);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(POINTS_PER_INCH);
    writer.setPageSize(QPageSize(setup.paper));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(loadText("STR_CERT_TITLE", language));
    writer.setCreator(QStringLiteral("Kabview"));
    const QSizeF size = writer.pageLayout().fullRectPoints().size();
    const int pageCount = summaryPageCount(summary, setup, contractor, size) + contents.cablePages();

    QPainter painter(&writer);
    PageWriter pages(&writer, painter, setup, contractor, size, pageCount);
    summary.draw(pages);
    if (progress && !progress(pages.page(), pageCount))
        return {};
    const DetailedPlotTexts plotTexts = detailedPlotTexts(language);
    const CablePageWords words{texts, plotTexts, evaluation};
    for (const CertificateReport& report : contents.reports) {
        if (!report.record)
            continue;
        drawCablePage(pages, report, contents, words, setup);
        if (progress && !progress(pages.page(), pageCount))
            return {};
    }
    painter.end();
    return bytes;
}

} // namespace kv
