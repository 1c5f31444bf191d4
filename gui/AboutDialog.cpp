/*
 * Builds the About box once, in the constructor, and rewrites its language-dependent texts at each
 * showing. The link label turns mouse events into signals; the dialog connects them to
 * underlineLink() for the hover look and to the Dialogs object it was given for opening the
 * maker's address. The children sit at fixed pixel rectangles with no layout to move them, so the
 * box size, the rectangles and the pixel font sizes depend on one another.
 */
#include "gui/AboutDialog.h"

#include "base/Version.h"
#include "gui/common/Dialogs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>

namespace kv {

void LinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    emit mouseEntered();
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    emit mouseLeft();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the widget where the button went down, even when the pointer has
    // left it since. The rect() test lets the user call off a click by dragging away before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

namespace {

// Returns the widget under its own type, so that creating, naming and placing it fit one
// expression.
template <typename T> T* placed(T* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// The maker's logo, 78 x 93.
QPixmap makerLogo()
{
    // A blue shield with a white letter S and a cable running out at the foot.
    QPixmap pixmap(78, 93);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(6, 4);
    shield.lineTo(72, 4);
    shield.lineTo(72, 50);
    // The two curves meet in the foot at (39, 82); 39 is midway between the sides at 6 and 72.
    shield.quadTo(72, 70, 39, 82);
    shield.quadTo(6, 70, 6, 50);
    shield.closeSubpath();
    QLinearGradient fill(0, 0, 0, 82);
    fill.setColorAt(0, QColor(40, 110, 190));
    fill.setColorAt(1, QColor(15, 55, 120));
    painter.setPen(QPen(QColor(10, 40, 90), 2));
    painter.setBrush(fill);
    painter.drawPath(shield);

    QFont font = painter.font();
    font.setPixelSize(50);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 4, 66, 66), Qt::AlignCenter, QStringLiteral("S"));

    painter.setPen(QPen(QColor(230, 140, 20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(39, 82), QPointF(39, 91));
    return pixmap;
}

} // namespace

AboutDialog::AboutDialog(Dialogs& dialogs, std::function<Language()> language, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_language(std::move(language))
{
    setObjectName(QStringLiteral("aboutDialog"));
    setFixedSize(482, 192);
    QFont boxFont = font();
    boxFont.setPixelSize(14);
    setFont(boxFont);
    QFont labelFont = boxFont;
    labelFont.setPixelSize(17);

    auto* logo = placed(new QLabel(this), "aboutLogo", QRect(49, 25, 78, 93));
    logo->setPixmap(makerLogo());
    m_title = placed(new QLabel(this), "aboutTitle", QRect(162, 34, 300, 20));
    m_link = placed(new LinkLabel(QStringLiteral("Selvika  selvika.example"), this), "aboutMakerLink",
                    QRect(162, 59, 291, 20));
    m_link->setCursor(Qt::PointingHandCursor);
    auto* makerLine =
        placed(new QLabel(QStringLiteral("© Selvika"), this), "aboutMakerLine", QRect(162, 84, 129, 20));
    for (QLabel* label : {m_title, static_cast<QLabel*>(m_link), makerLine})
        label->setFont(labelFont);
    // Gives the link its resting look before the mouse first comes over it.
    underlineLink(false);

    auto* ok = placed(new QPushButton(QStringLiteral("OK"), this), "aboutOk", QRect(197, 140, 92, 31));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_link, &LinkLabel::mouseEntered, this, [this] { underlineLink(true); });
    connect(m_link, &LinkLabel::mouseLeft, this, [this] { underlineLink(false); });
    connect(m_link, &LinkLabel::clicked, this,
            [this] { m_dialogs.openUrl(QUrl(QString::fromLatin1(MAKER_URL))); });
}

void AboutDialog::showEvent(QShowEvent* event)
{
    // Asked once per showing, so that the caption and the name line cannot differ in language.
    const Language language = m_language();
    setWindowTitle(loadText("MENU_ABOUT", language));
    m_title->setText(loadText("PROGNAME", language) + QStringLiteral("      ") +
                     loadText("STR_VERSION", language) + QStringLiteral(": ") +
                     QStringLiteral(KABVIEW_VERSION));
    // The constructor's width of 300 is only a start: the label takes the width its text needs,
    // which changes with the language.
    m_title->resize(m_title->sizeHint().width(), 20);
    QDialog::showEvent(event);
}

// The link as the mouse over it shows it: underlined in the link colour; else plain and black.
void AboutDialog::underlineLink(bool hovered)
{
    // font() and palette() are changed as copies, so nothing shows until they are set back.
    // Starting from the current font keeps its size of 17 pixels.
    QFont f = m_link->font();
    f.setUnderline(hovered);
    if (!hovered) {
        f.setBold(false);
        f.setItalic(false);
        f.setStrikeOut(false);
    }
    m_link->setFont(f);
    QPalette p = m_link->palette();
    p.setColor(QPalette::WindowText, hovered ? palette().color(QPalette::Link) : QColor(Qt::black));
    m_link->setPalette(p);
}

} // namespace kv
