/*
 * Renders plain lines of text as report pages and checks the result in two ways: by looking for
 * ink in an image of a page at 96 dpi, and by running pdftotext on a PDF written to a temporary
 * folder. The image tests go through ReportLayout directly, the PDF tests through renderReport,
 * whose return value is compared with the pages found in the file. The expected page breaks depend
 * on how many rows fit a PDF page, which is measured once before the other tests and shared by
 * them through a member. The PDF tests need pdftotext on the search path.
 */
#include "render/ReportPage.h"

#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#ifdef KABVIEW_WITH_PRINTER
#include <QPrinter>
#endif
#include <QProcess>
#include <QTemporaryDir>

using namespace kv;

namespace {

// A fixed print time lets the footer be compared as text. Its one-digit day and month also show
// the padding of each language: "5 Mar 2024" in English, "05.03.2024" in Russian.
const QDateTime PRINTED(QDate(2024, 3, 5), QTime(14, 7));

// A4 at 96 dpi with the 10 mm margins: the page as the Report page shows it.
constexpr int PAGE_W = 794, PAGE_H = 1123, MARGIN = 38;

// Lays the lines out for an A4 image and paints one page of them, counted from 0. The total goes
// to `pageCount` when the caller passes one, so a test can ask for the count first and then render
// the last page.
QImage renderPage(const QStringList& lines, int page, int* pageCount = nullptr)
{
    QImage image(PAGE_W, PAGE_H, QImage::Format_RGB32);
    // 3780 dots per metre is 3780 × 0.0254 = 96 dpi. It has to be set before the layout is built,
    // because the layout gets this image as the device to measure for.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    // The page inside its margins is 794 - 76 = 718 pixels wide and 1123 - 76 = 1047 high.
    const ReportLayout layout(lines, QRectF(MARGIN, MARGIN, PAGE_W - 2 * MARGIN, PAGE_H - 2 * MARGIN), image,
                              Language::English);
    if (pageCount)
        *pageCount = layout.pageCount();
    QPainter painter(&image);
    layout.paintPage(painter, page, PRINTED);
    return image;
}

// Rows and columns holding anything but white.
QRect ink(const QImage& image, QRect area)
{
    // Starts as a null rectangle, which a union ignores, so the first inked pixel sets the bounds
    // alone. A blank area gives back QRect(), the value the margin checks compare with. The area
    // must lie within the image.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1").arg(i, 4, 10, QLatin1Char('0'));
    return lines;
}

// The text of each page of a PDF file.
QStringList pdfPages(const QString& path)
{
    // A pdftotext that cannot start, takes longer than a minute or ends with an error gives an
    // empty list, which then fails the callers' checks of the page count.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. Only that last piece is dropped: a blank page before it stays and still counts.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word as pdftotext reports it, in points from the top left corner of the page, so a larger y is
// lower down.
struct PdfWord
{
    QString text;
    double x; // left edge
    double y; // top edge
};

// The words of a PDF file with their places.
QList<PdfWord> pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QList<PdfWord> words;
    // Relies on xMin and yMin being the first attributes of a word, in this order; the other two
    // are skipped.
    static const QRegularExpression word(
        QString::fromLatin1(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re"));
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        // The output is escaped markup, so a value such as ">1000" arrives as "&gt;1000". Only
        // this escape is undone, as the texts compared here need no other.
        words << PdfWord{m.captured(3).replace(QLatin1String("&gt;"), QLatin1String(">")),
                         m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    return words;
}

} // namespace

class TestReportPage : public QObject
{
    Q_OBJECT

    int m_bodyRows = 0; // how many rows of text a page body holds in a PDF

private slots:
    // Qt Test runs this before the other tests and their _data functions, so the row count is
    // ready when the page break cases are built from it. It is taken from the first page of a text
    // long enough to fill that page.
    void initTestCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.pdf"));
        {
            // The writer lives in its own block so that it is gone, and the file complete, before
            // pdftotext reads it.
            QPdfWriter pdf(path);
            renderReport(pdf, numbered(300), PRINTED, Language::English);
        }
        const QStringList pages = pdfPages(path);
        QVERIFY(pages.size() > 1);
        m_bodyRows = int(pages[0].count(QStringLiteral("Line ")));
        QVERIFY(m_bodyRows > 20);
    }

    void pageCount_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("onePage");
        QTest::newRow("empty text") << 0 << true;
        QTest::newRow("one report") << 11 << true;
        QTest::newRow("long text") << 300 << false;
    }
    void pageCount()
    {
        QFETCH(int, lines);
        QFETCH(bool, onePage);
        int pages = 0;
        renderPage(numbered(lines), 0, &pages);
        // For 300 lines the bounds below are 300 / 80 = 3 and 300 / 50 + 1 = 7 pages, wide enough
        // for differences in font height between systems.
        QCOMPARE(pages == 1, onePage);
        // Every page of a long text is filled before the next begins: about 70 lines each.
        if (!onePage)
            QVERIFY(pages >= lines / 80 && pages <= lines / 50 + 1);
    }

    void bandsAndMargins()
    {
        int pages = 0;
        const QStringList lines = numbered(300);
        renderPage(lines, 0, &pages);
        // Pixels to a millimetre at 96 dpi, about 3.78: the 19.05 mm header band is about 72
        // pixels high, the 10.58 mm footer band about 40.
        const double mm = 96 / 25.4;
        for (int page : {0, pages - 1}) {
            const QImage image = renderPage(lines, page);
            // Nothing in the margins.
            QCOMPARE(ink(image, QRect(0, 0, PAGE_W, MARGIN)), QRect());
            QCOMPARE(ink(image, QRect(0, PAGE_H - MARGIN, PAGE_W, MARGIN)), QRect());
            QCOMPARE(ink(image, QRect(0, 0, MARGIN, PAGE_H)), QRect());
            // The logo, centred, in the header band.
            const QRect logo = ink(image, QRect(MARGIN, MARGIN, PAGE_W - 2 * MARGIN, int(19.05 * mm)));
            QVERIFY(!logo.isEmpty());
            QVERIFY(logo.width() < 58.3 * mm && logo.width() > 50 * mm);
            // A centred logo 58.21 mm (220 pixels) wide starts at 397 - 110 = 287; up to 2 mm,
            // about 7.6 pixels, of difference is accepted.
            QVERIFY(qAbs(logo.left() - (PAGE_W / 2 - 58.21 * mm / 2)) < 2 * mm);
            // The body starts below the header band; the footer band holds two texts.
            const QRect body = ink(image, QRect(MARGIN, MARGIN + int(19.05 * mm), PAGE_W - 2 * MARGIN,
                                                PAGE_H - 2 * MARGIN - int((19.05 + 10.58) * mm)));
            QVERIFY(!body.isEmpty());
            QVERIFY(body.left() < MARGIN + 2 * mm);
            const QRect footer = ink(image, QRect(MARGIN, PAGE_H - MARGIN - int(10.58 * mm),
                                                  PAGE_W - 2 * MARGIN, int(10.58 * mm)));
            // Ink left of the middle belongs to the first text, ink beyond 143.93 mm from the
            // margin to the second. An empty band fails too, as its right edge is -1.
            QVERIFY(footer.left() < PAGE_W / 2 && footer.right() > MARGIN + 143.93 * mm);
        }
    }

    void wideLinesWrapInsideTheBody()
    {
        // Twenty copies make 540 characters, far more than the 718 pixels of the body can hold in
        // one row; the tabs at the end put tab stops into a wrapped line as well.
        const QString word = QStringLiteral("Measured by device №001234 ");
        const QString wide = word.repeated(20) + QStringLiteral("\t\tTX:\t42.3");
        int pages = 0;
        const QImage image = renderPage({wide, wide}, 0, &pages);
        QCOMPARE(pages, 1);
        QCOMPARE(ink(image, QRect(PAGE_W - MARGIN, 0, MARGIN, PAGE_H)), QRect());
        const double mm = 96 / 25.4;
        const QRect body = ink(image, QRect(MARGIN, MARGIN + int(19.05 * mm), PAGE_W - 2 * MARGIN, 300));
        QVERIFY(body.height() > 4 * 12); // two lines of several rows each
    }

    void pairColumnsLineUp_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("Report page, 96 dpi") << false;
        QTest::newRow("PDF, 1200 dpi") << true;
    }
    void pairColumnsLineUp()
    {
        // Captions followed by different numbers of tabs, as the two languages write them: the
        // "TX:" labels and the values still stand in one column.
        QFETCH(bool, pdf);
        const QStringList lines = {QStringLiteral("Length, m\t\t\tTX:\t42.3\tRX:\t42.5"),
                                   QStringLiteral("Noise, dBm\t\t\tTX:\t-60.5\tRX:\t-61"),
                                   QStringLiteral("Resistance, Ohm\t\t\tTX:\t>1000\tRX:\t>1000"),
                                   QStringLiteral("Сопротивление, Ом\t\tTX:\t>1000\tRX:\t>1000")};
        QList<double> labels, values;
        if (pdf) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("columns.pdf"));
            {
                QPdfWriter writer(path);
                QCOMPARE(renderReport(writer, lines, PRINTED, Language::English), 1);
            }
            // Each "TX:" and the word right of it on its row.
            const QList<PdfWord> words = pdfWords(path);
            // The nearest word to the right on the same row is the value: for "TX: 42.3 RX: 42.5"
            // that is 42.3, not the second label. Words of one row share the same top edge, so y
            // can be compared exactly.
            for (const PdfWord& label : words) {
                if (label.text != QLatin1String("TX:"))
                    continue;
                labels << label.x;
                double value = 1e9;
                for (const PdfWord& w : words)
                    if (w.y == label.y && w.x > label.x)
                        value = std::min(value, w.x);
                values << value;
            }
        } else {
            const QImage image = renderPage(lines, 0);
            const double top = MARGIN + 19.05 * 96 / 25.4;
            // The row height must come from the font the report body is drawn in, measured for the
            // image; otherwise the bands below drift off their rows. Each band is trimmed by 2
            // pixels at top and bottom to keep out the neighbouring rows.
            const double height = QFontMetricsF(QFont(QStringLiteral("Sans Serif"), 8), &image).height();
            for (int row = 0; row < lines.size(); ++row) {
                // Columns of ink after the caption, each after a gap of 10 empty columns.
                const QRect band(MARGIN, int(top + row * height) + 2, PAGE_W - 2 * MARGIN, int(height) - 4);
                int x = ink(image, band).left();
                QVERIFY(x > 0);
                // x carries on from one pass to the next: the first pass goes over the caption and
                // stops at "TX:", the second goes over "TX:" and stops at its value.
                for (QList<double>* column : {&labels, &values}) {
                    // Any inked column sets the count back to 0, so the narrow gaps between
                    // letters and words do not end the text; only 10 empty columns in a row do.
                    for (int gap = 0; gap < 10 && x < PAGE_W; ++x)
                        gap = ink(image, QRect(x, band.top(), 1, band.height())).isEmpty() ? gap + 1 : 0;
                    while (x < PAGE_W && ink(image, QRect(x, band.top(), 1, band.height())).isEmpty())
                        ++x;
                    *column << x;
                }
            }
        }
        QCOMPARE(labels.size(), lines.size());
        for (int row = 1; row < lines.size(); ++row) {
            // Positions are pixels for the image and points for the PDF; the same tolerance serves
            // both.
            QVERIFY2(qAbs(labels[row] - labels[0]) < 1, qPrintable(QString::number(row)));
            // Values are left-aligned at the next stop; ">1000" begins with a narrower glyph.
            QVERIFY2(qAbs(values[row] - values[0]) < 2,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(row).arg(values[row]).arg(values[0])));
        }
    }

    void pdfHoldsTextFooterAndPageNumbers_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("printedWord"); // the words and the date, the C locale the user's
        QTest::addColumn<QString>("pageWords");   // %1 the page, %2 the page count
        QTest::newRow("PDF writer, English") << false << Language::English << "Printed 5 Mar 2024 14:07:00"
                                             << "Page %1 of %2";
        QTest::newRow("PDF writer, Russian") << false << Language::Russian << "Отпечатано 05.03.2024 14:07"
                                             << "Страница %1 из %2";
#ifdef KABVIEW_WITH_PRINTER
        QTest::newRow("printer printing to a PDF file")
            << true << Language::English << "Printed 5 Mar 2024 14:07:00"
            << "Page %1 of %2";
#endif
    }
    void pdfHoldsTextFooterAndPageNumbers()
    {
        QFETCH(bool, printer);
        QFETCH(Language, language);
        QFETCH(QString, printedWord);
        QFETCH(QString, pageWords);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        // The last line is Cyrillic, so the file must also hold text that can be read back outside
        // Latin letters.
        const QStringList lines = numbered(200) << QStringLiteral("Кабель соответствует стандарту");
        int pages = 0;
        if (!printer) {
            QPdfWriter pdf(path);
            pages = renderReport(pdf, lines, PRINTED, language);
        }
#ifdef KABVIEW_WITH_PRINTER
        if (printer) {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(path);
            pages = renderReport(pdf, lines, PRINTED, language);
        }
#endif
        QVERIFY(pages > 1);
        const QStringList text = pdfPages(path);
        QCOMPARE(text.size(), pages);
        // The line expected next, carried over from page to page. A lost, repeated or misplaced
        // line breaks the comparison at once, and lines missing at the end show in the final
        // count.
        int next = 0;
        for (int page = 0; page < pages; ++page) {
            QVERIFY2(text[page].contains(printedWord), qPrintable(text[page]));
            QVERIFY2(text[page].contains(pageWords.arg(page + 1).arg(pages)), qPrintable(text[page]));
            // The lines follow each other across the pages, none lost, none twice.
            for (const QString& row : text[page].split(QLatin1Char('\n')))
                if (row.trimmed().startsWith(QLatin1String("Line ")) ||
                    row.contains(QStringLiteral("Кабель")))
                    QCOMPARE(row.trimmed(), lines[next++]);
        }
        QCOMPARE(next, lines.size());
    }

    // Reports of lengths around a page body's height C (in rows): each `lengths` lines and its
    // empty line.
    void pageBreaksFallBetweenReports_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("pages");
        // With c = 70, h is 35. Two reports of 34 lines take 34 + 1 + 34 + 1 = 70 rows; 34 and 35
        // take 70 without the last empty line; 34 and 36 need 71 and so a second page.
        const int c = m_bodyRows;
        const int h = c / 2;
        QTest::newRow("two halves share a page") << QList<int>{h - 1, h - 1} << 1;
        QTest::newRow("the second fills the page, its empty line left out") << QList<int>{h - 1, c - h} << 1;
        QTest::newRow("one line more moves the second on") << QList<int>{h - 1, c - h + 1} << 2;
        QTest::newRow("reports of a whole page each") << QList<int>{c, c, c} << 3;
        QTest::newRow("one line longer than a page continues, the next fits after it")
            << QList<int>{c + 1, 3} << 2;
        QTest::newRow("a long report after a short one starts a page of its own")
            << QList<int>{3, c + 1} << 3;
        QTest::newRow("a page less one line after a short report") << QList<int>{3, c - 1} << 2;
    }
    void pageBreaksFallBetweenReports()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, pages);
        QStringList lines;
        for (int r = 0; r < lengths.size(); ++r) {
            // Lines read "R01 L002": report, then line within it. The two digits after the R lead
            // back to the report when the PDF is read.
            for (int l = 0; l < lengths[r]; ++l)
                lines << QStringLiteral("R%1 L%2")
                             .arg(r, 2, 10, QLatin1Char('0'))
                             .arg(l, 3, 10, QLatin1Char('0'));
            lines << QString();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("reports.pdf"));
        {
            QPdfWriter pdf(path);
            QCOMPARE(renderReport(pdf, lines, PRINTED, Language::English), pages);
        }
        // Which page each report's lines stand on, in the order they stand there.
        const QStringList text = pdfPages(path);
        QCOMPARE(text.size(), pages);
        QList<QList<int>> pagesOf(lengths.size());
        QStringList read;
        for (int page = 0; page < pages; ++page)
            for (const QString& row : text[page].split(QLatin1Char('\n')))
                if (row.trimmed().startsWith(QLatin1Char('R'))) {
                    read << row.trimmed();
                    // Pages are read in order, so each list rises and its first and last entries
                    // are the report's first and last page.
                    pagesOf[row.trimmed().mid(1, 2).toInt()] << page;
                }
        // The separating empty lines leave no row to find, so they are taken out before the order
        // and completeness of the text are compared.
        QStringList written = lines;
        written.removeAll(QString());
        QCOMPARE(read, written);
        for (int r = 0; r < lengths.size(); ++r) {
            const QList<int>& on = pagesOf[r];
            // A report that fits a page stands on one; a longer one on as few as it needs.
            const int needed = (lengths[r] + m_bodyRows - 1) / m_bodyRows;
            // `needed` is the length divided by the page's rows, rounded up: with 70 rows, 70
            // lines need (70 + 69) / 70 = 1 page and 71 lines need 2.
            QCOMPARE(on.last() - on.first() + 1, needed);
            // A report starts a new page only when it does not fit below the one before.
            if (r > 0 && on.first() > pagesOf[r - 1].last()) {
                // Counts only the rows the earlier report has on its last page. After 34 lines
                // that is 35 with the empty one, and a report of 36 is rightly moved on, since 35
                // + 36 = 71 is more than 70.
                const int above = int(pagesOf[r - 1].count(pagesOf[r - 1].last())) + 1; // with its empty line
                QVERIFY2(above + lengths[r] > m_bodyRows, qPrintable(QString::number(r)));
            }
        }
    }
};

// Supplies main() with the Qt application object that fonts and text drawing need. The class is
// declared in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestReportPage)
#include "tst_reportpage.moc"
