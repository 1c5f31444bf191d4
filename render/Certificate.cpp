#include "render/Certificate.h"

#include "render/CertificateCable.h"
#include "render/CertificatePages.h"
#include "render/CertificateSummary.h"
#include "render/PdfJoiner.h"
#include "texts/DateText.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <deque>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

namespace {

using namespace certificate;

// The link type, if any, and which tests decide the verdicts and which are only shown: the length is
// judged with a job's link type and a TIA/EIA standard alone.
QString judgedTestsText(const Evaluation& evaluation, const SummaryPhrases& phrases, Language language)
{
    const bool length = evaluation.link && judgesLength(*evaluation.standard);
    QString judged = loadText("STR_CERT_JUDGEDTESTS", language);
    if (length)
        judged += QStringLiteral(", ") + loadText("STR_CERT_LENGTHTEST", language);
    QString shown = loadText("STR_CERT_SHOWNTESTS", language);
    if (!length)
        shown = loadText("STR_CERT_LENGTHTEST", language) + QStringLiteral(", ") + shown;
    QString words = loadText("STR_CERT_JUDGED", language).arg(judged, shown);
    if (evaluation.link)
        words = text(phrases.linkNames[*evaluation.link == LinkType::Channel ? 1 : 0]) +
                QStringLiteral(". ") + words;
    return words;
}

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
        {loadText("STR_CERT_TESTS", language), judgedTestsText(evaluation, phrases, language)},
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

namespace {

// How many cables' pages one thread draws into a document of their own before the next: enough that the
// fonts and the logo each such document embeds cost little beside the pages.
constexpr int CABLES_PER_PART = 32;

// A device that hands what the PDF writer writes straight on, so that no page stays in memory once
// written.
class SinkDevice : public QIODevice
{
public:
    explicit SinkDevice(const PdfSink& sink) : m_sink(sink) { open(QIODevice::WriteOnly); }
    bool stopped() const { return m_stopped; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_stopped || !m_sink(std::string_view(data, std::size_t(size))))
            m_stopped = true;
        return m_stopped ? -1 : size;
    }

private:
    const PdfSink& m_sink;
    bool m_stopped = false;
};

// What every part of the certificate is drawn with, made once.
class CertificateDrawing
{
public:
    CertificateDrawing(const CertificateContents& contents, const CertificateSetup& setup)
        : m_contents(contents), m_setup(setup), m_texts(interfaceTexts(setup.language)),
          m_evaluation(evaluationFacts(contents, setup, m_texts.summary)),
          m_summary(summaryPagesOf(contents, summaryFacts(contents, m_evaluation, setup.language), setup,
                                   m_texts.summary)),
          m_contractor(text(contents.contractor)), m_plotTexts(detailedPlotTexts(setup.language))
    {
        QBuffer scratch;
        scratch.open(QIODevice::WriteOnly);
        QPdfWriter writer(&scratch);
        configure(writer);
        m_size = writer.pageLayout().fullRectPoints().size();
        m_summaryPages = summaryPageCount(m_summary, setup, m_contractor, m_size);
        m_pageCount = m_summaryPages + contents.cablePages();
    }

    int pageCount() const { return m_pageCount; }
    int summaryPages() const { return m_summaryPages; }

    // A writer of this certificate's pages onto `device`.
    void configure(QPdfWriter& writer) const
    {
        writer.setResolution(POINTS_PER_INCH);
        writer.setPageSize(QPageSize(m_setup.paper));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(loadText("STR_CERT_TITLE", m_setup.language));
        writer.setCreator(QStringLiteral("Kabview"));
    }

    // Draws the summary when `summary`, then the cable pages of the reports from `first` to `last`
    // (indexes of the contents' reports), numbered after `pagesBefore`, onto `device`; `pageDone` is
    // told after the summary and after each cable page, and stops the drawing when it gives false.
    bool draw(QIODevice& device, bool summary, std::size_t first, std::size_t last, int pagesBefore,
              const std::function<bool(int)>& pageDone) const
    {
        QPdfWriter writer(&device);
        configure(writer);
        QPainter painter(&writer);
        PageWriter pages(&writer, painter, m_setup, m_contractor, m_size, m_pageCount, pagesBefore);
        if (summary) {
            m_summary.draw(pages);
            if (pageDone && !pageDone(pages.page()))
                return false;
        }
        const CablePageWords words{m_texts, m_plotTexts, m_evaluation};
        for (std::size_t i = first; i < last; ++i) {
            const CertificateReport& report = m_contents.reports[i];
            if (!report.record)
                continue;
            drawCablePage(pages, report, m_contents, words, m_setup);
            if (pageDone && !pageDone(pages.page()))
                return false;
        }
        return painter.end();
    }

    // A part of the document drawn apart, as its own document.
    QByteArray part(bool summary, std::size_t first, std::size_t last, int pagesBefore) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!draw(buffer, summary, first, last, pagesBefore, {}))
            return {};
        return buffer.data();
    }

private:
    const CertificateContents& m_contents;
    const CertificateSetup& m_setup;
    const InterfaceTexts m_texts;
    const Facts m_evaluation;
    const SummaryPages m_summary;
    const QString m_contractor;
    const DetailedPlotTexts m_plotTexts;
    QSizeF m_size;
    int m_summaryPages = 0;
    int m_pageCount = 0;
};

// A part drawn on a thread of its own, and how many pages it has.
struct DrawnPart
{
    std::future<QByteArray> bytes;
    int pages = 0;
};

// The parts the cable pages are drawn in: the reports from one index to the next, each range holding
// CABLES_PER_PART cables or the last ones.
std::vector<std::size_t> partBounds(const CertificateContents& contents)
{
    std::vector<std::size_t> bounds{0};
    int cables = 0;
    for (std::size_t i = 0; i < contents.reports.size(); ++i)
        if (contents.reports[i].record && ++cables % CABLES_PER_PART == 0)
            bounds.push_back(i + 1);
    if (bounds.back() != contents.reports.size())
        bounds.push_back(contents.reports.size());
    return bounds;
}

// The parts drawn on `threads` threads at once and joined in order as each is done.
bool writeInParts(const CertificateDrawing& drawing, const CertificateContents& contents, const PdfSink& sink,
                  int threads, const CertificateProgress& progress)
{
    PdfJoiner joiner(sink);
    bool going = joiner.append(drawing.part(true, 0, 0, 0));
    int written = drawing.summaryPages();
    going = going && (!progress || progress(written, drawing.pageCount()));
    const std::vector<std::size_t> bounds = partBounds(contents);
    std::deque<DrawnPart> underWay;
    std::size_t next = 0;
    int started = written;
    while (going && (next + 1 < bounds.size() || !underWay.empty())) {
        // One part more than threads under way, so that no thread waits for the joining.
        for (; next + 1 < bounds.size() && underWay.size() <= std::size_t(threads); ++next) {
            const std::size_t first = bounds[next];
            const std::size_t last = bounds[next + 1];
            const int pagesBefore = started;
            const auto cables = std::count_if(contents.reports.begin() + std::ptrdiff_t(first),
                                              contents.reports.begin() + std::ptrdiff_t(last),
                                              [](const CertificateReport& report) { return report.record; });
            started += int(cables);
            underWay.push_back({std::async(std::launch::async,
                                           [&drawing, first, last, pagesBefore] {
                                               return drawing.part(false, first, last, pagesBefore);
                                           }),
                                int(cables)});
        }
        DrawnPart part = std::move(underWay.front());
        underWay.pop_front();
        going = joiner.append(part.bytes.get());
        written += part.pages;
        going = going && (!progress || progress(written, drawing.pageCount()));
    }
    // Parts still under way end before what they draw with goes.
    for (DrawnPart& part : underWay)
        part.bytes.wait();
    return going && joiner.finish();
}

} // namespace

bool writeCertificatePdf(const CertificateContents& contents, const CertificateSetup& setup,
                         const PdfSink& sink, int threads, const CertificateProgress& progress)
{
    const CertificateDrawing drawing(contents, setup);
    if (threads > 1)
        return writeInParts(drawing, contents, sink, threads, progress);
    SinkDevice device(sink);
    const int pageCount = drawing.pageCount();
    return drawing.draw(device, true, 0, contents.reports.size(), 0, [&](int page) {
        return !device.stopped() && (!progress || progress(page, pageCount));
    }) && !device.stopped();
}

Result<void> writeCertificateInto(const std::function<Result<void>(std::string_view bytes)>& sink,
                                  const CertificateContents& contents, const CertificateSetup& setup,
                                  const CertificateProgress& progress)
{
    std::optional<Failure> failed;
    const auto write = [&](std::string_view bytes) {
        if (Result<void> piece = sink(bytes); !piece)
            failed = piece.failure();
        return !failed;
    };
    if (!writeCertificatePdf(contents, setup, write, std::max(1, QThread::idealThreadCount()), progress) &&
        !failed)
        failed = Failure{FailureKind::Cancelled, {}, 0, {}};
    return failed ? Result<void>(*failed) : Result<void>();
}

QByteArray certificatePdf(const CertificateContents& contents, const CertificateSetup& setup,
                          const CertificateProgress& progress)
{
    QByteArray bytes;
    const bool whole = writeCertificatePdf(
        contents, setup,
        [&bytes](std::string_view piece) {
            bytes.append(piece.data(), qsizetype(piece.size()));
            return true;
        },
        1, progress);
    return whole ? bytes : QByteArray();
}

} // namespace kv
