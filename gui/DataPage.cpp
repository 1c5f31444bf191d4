#include "gui/DataPage.h"

#include "render/TabStops.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kv {

DataPage::DataPage(QWidget* parent) : QWidget(parent), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("tabData"));
    m_text->setObjectName(QStringLiteral("dataText"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setAcceptDrops(false); // files dropped here go to the window
    m_text->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void DataPage::setLines(const QStringList& lines)
{
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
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
