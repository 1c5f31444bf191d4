#include "gui/DataPage.h"

#include "render/Presenter.h"
#include "render/TabStops.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

// The reports shown at once when a node is selected: a file of a few hundred appears whole.
constexpr std::size_t FIRST_REPORTS = 200;
// A slice of a big node's text: reports appended in steps of this many, for about this long.
constexpr std::size_t REPORTS_PER_STEP = 25;
constexpr qint64 SLICE_MS = 15;
// Text blocks of the document, at most, before lines share blocks.
constexpr std::size_t MAX_BLOCKS = 100000;
// The most lines a report's data text has.
constexpr std::size_t MOST_LINES_PER_REPORT = 11;

} // namespace

DataPage::DataPage(QWidget* parent) : QWidget(parent), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("tabData"));
    m_text->setObjectName(QStringLiteral("dataText"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setAcceptDrops(false); // files dropped here go to the window
    m_text->installEventFilter(this);
    // A read-only text needs no undo; it would only hold a second copy of a big node's text.
    m_text->setUndoRedoEnabled(false);
    m_filling.setInterval(0);
    connect(&m_filling, &QTimer::timeout, this, &DataPage::appendSlice);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void DataPage::showReports(std::shared_ptr<const Presenter> presenter)
{
    m_presenter = std::move(presenter);
    // A text block costs the document far more than its characters (about half a kilobyte): beyond
    // MAX_BLOCKS lines, the lines go into blocks of several, broken by line separators, which read
    // back as line feeds. Until such a block is laid out, the scroll bar counts it as one line.
    m_linesPerBlock = m_presenter->reportCount() * MOST_LINES_PER_REPORT / MAX_BLOCKS + 1;
    m_linesShown = 0;
    m_nextReport = std::min(FIRST_REPORTS, m_presenter->reportCount());
    m_text->setPlainText(joinedLines(0, m_nextReport));
    if (m_nextReport < m_presenter->reportCount()) {
        m_filling.start();
    } else {
        m_filling.stop();
        m_presenter.reset();
    }
}

void DataPage::stopFilling()
{
    m_filling.stop();
    m_presenter.reset();
}

QString DataPage::joinedLines(std::size_t first, std::size_t last)
{
    QString text;
    for (const std::string& line : m_presenter->dataText(first, last)) {
        if (m_linesShown > 0)
            text += m_linesShown % m_linesPerBlock == 0 ? QChar::ParagraphSeparator : QChar::LineSeparator;
        ++m_linesShown;
        text += QString::fromStdString(line);
    }
    return text;
}

void DataPage::appendSlice()
{
    QElapsedTimer slice;
    slice.start();
    QTextCursor end(m_text->document());
    end.movePosition(QTextCursor::End);
    const std::size_t count = m_presenter->reportCount();
    while (m_nextReport < count && slice.elapsed() < SLICE_MS) {
        const std::size_t last = std::min(m_nextReport + REPORTS_PER_STEP, count);
        const QString piece = joinedLines(m_nextReport, last);
        if (!piece.isEmpty())
            end.insertText(piece);
        m_nextReport = last;
    }
    if (m_nextReport == count) {
        m_filling.stop();
        m_presenter.reset();
    }
}

void DataPage::setPhrases(const DataTextPhrases& phrases)
{
    m_text->setTabStopDistance(dataTextTabStop(QFontMetricsF(m_text->font()), phrases));
}

bool DataPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    if (key->key() == Qt::Key_A)
        m_text->selectAll();
    else if (key->key() == Qt::Key_C || key->key() == Qt::Key_X)
        m_text->copy(); // read-only: cutting copies
    return true;
}

} // namespace kv
