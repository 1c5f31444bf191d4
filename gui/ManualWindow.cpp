/*
 * Turns a manual page written with terminal overstriking into HTML and shows it in a dialog.
 * showIn() picks the resource for the language, passes its bytes through manualHtml() and puts the
 * result in the text browser. It remembers which language is loaded, so opening the window again
 * in the same language only brings it to the front.
 */
#include "gui/ManualWindow.h"

#include <QFile>
#include <QFontDatabase>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kv {

namespace {

// Where the build puts the page of `language`, rendered by groff for a terminal.
QString manualResource(Language language)
{
    // Every language other than Russian gets the English page.
    return language == Language::Russian ? QStringLiteral(":/manual/kabview.ru.1.txt")
                                         : QStringLiteral(":/manual/kabview.1.txt");
}

// A character carries one mark at most, so runs follow each other and tags are never nested.
enum class Mark
{
    None,
    Bold,
    Italic
};

} // namespace

// Works in one pass, one output character per printed position: "_\bX" becomes <i>X</i> and "X\bX"
// becomes <b>X</b>.
QString manualHtml(QByteArrayView overstruck)
{
    // Decoded first: a letter and its overstriking copy may be several bytes each.
    const QString text = QString::fromUtf8(overstruck);
    // The character at `at`, both halves of a surrogate pair.
    const auto characterAt = [&text](qsizetype at) {
        return QStringView(text).mid(at, text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1);
    };
    QString html = QStringLiteral("<pre>");
    Mark open = Mark::None;
    // Writes tags only where the mark changes, so "N\bNA\bA" gives <b>NA</b> and not a pair of
    // tags for each letter.
    const auto mark = [&html, &open](Mark wanted) {
        if (wanted == open)
            return;
        if (open != Mark::None)
            html += open == Mark::Bold ? QStringLiteral("</b>") : QStringLiteral("</i>");
        if (wanted != Mark::None)
            html += wanted == Mark::Bold ? QStringLiteral("<b>") : QStringLiteral("<i>");
        open = wanted;
    };
    for (qsizetype i = 0; i < text.size();) {
        // A letter, then any number of backspaces each followed by what is written over it.
        QStringView letter = characterAt(i);
        i += letter.size();
        bool struck = false;
        bool underlined = false;
        // A backspace needs a character after it to count as overstriking; one at the very end of
        // the text fails this test and is output as a character of its own.
        while (i + 1 < text.size() && text[i] == QLatin1Char('\b')) {
            const QStringView over = characterAt(i + 1);
            i += 1 + over.size();
            if (letter == u"_" && over != u"_") {
                underlined = true;
                letter = over;
            } else if (over == u"_" && letter != u"_") {
                underlined = true;
            } else {
                // Also reached by "_\b_", which therefore comes out as a bold underscore.
                struck = true;
            }
        }
        // Bold wins when a character is both struck and underlined.
        mark(struck ? Mark::Bold : underlined ? Mark::Italic : Mark::None);
        html += letter.toString().toHtmlEscaped();
    }
    // Closes a run that reaches the end of the text, before the block around it is closed.
    mark(Mark::None);
    html += QStringLiteral("</pre>");
    return html;
}

ManualWindow::ManualWindow(QWidget* parent)
    : QDialog(parent), m_page(new QTextBrowser(this)), m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("manualWindow"));
    m_page->setObjectName(QStringLiteral("manualText"));
    m_close->setObjectName(QStringLiteral("manualClose"));
    m_page->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_page->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // Wide enough for the page's 78 columns and its margins.
    const int columns = m_page->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('M')));
    resize(columns + 60, 640);
}

void ManualWindow::showIn(Language language)
{
    setWindowTitle(loadText("STR_MANUALTITLE", language));
    m_close->setText(loadText("BTN_CLOSE", language));
    // An empty optional differs from every language, so the first call always loads the page.
    if (m_pageLanguage != language) {
        QFile page(manualResource(language));
        m_page->setHtml(page.open(QIODevice::ReadOnly) ? manualHtml(page.readAll()) : QString());
        m_pageLanguage = language;
    }
    // For a window already open, show() changes nothing; the next two calls bring it forward and
    // give it the focus.
    show();
    raise();
    activateWindow();
}

QString ManualWindow::text() const
{
    return m_page->toPlainText();
}

} // namespace kv
