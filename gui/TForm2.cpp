/*
 * Builds a fixed-size box with a logo, three text lines and an OK button, and makes one of the
 * lines behave like a web link. The link label turns mouse events into signals, which the dialog
 * answers by changing the label's look or by opening the address through the Dialogs object. Texts
 * that depend on the language are loaded at each showing, so the box follows a language change
 * without being rebuilt.
 */
#include "gui/TForm2.h"

#include "base/Version.h"
#include "gui/Artwork.h"
#include "gui/Dialogs.h"
#include "texts/TextTables.h"

#include <QMouseEvent>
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

// A click counts when the left button is released inside the label. Pressing on the link and
// letting go elsewhere therefore opens nothing.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

namespace {

template <typename T> T* placed(T* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

TForm2::TForm2(Dialogs& dialogs, std::function<unsigned()> languageIndex, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_languageIndex(std::move(languageIndex))
{
    setObjectName(QStringLiteral("Form2"));
    // The controls sit at fixed coordinates without a layout, so the size is fixed too.
    setFixedSize(482, 192);
    QFont formFont = font();
    formFont.setPixelSize(14);
    setFont(formFont);
    QFont labelFont = formFont;
    labelFont.setPixelSize(17);

    Image1 = placed(new QLabel(this), "Image1", QRect(49, 25, 78, 93));
    Image1->setPixmap(makerLogo());
    Label1 = placed(new QLabel(this), "Label1", QRect(162, 34, 300, 20));
    Label2 = placed(new LinkLabel(QStringLiteral("Selvika  selvika.example"), this), "Label2",
                    QRect(162, 59, 291, 20));
    Label2->setCursor(Qt::PointingHandCursor);
    Label3 = placed(new QLabel(QStringLiteral("© Selvika"), this), "Label3", QRect(162, 84, 129, 20));
    // The cast gives the list a single element type, which the loop needs to deduce it.
    for (QLabel* label : {Label1, static_cast<QLabel*>(Label2), Label3})
        label->setFont(labelFont);
    // Puts the link into its resting look from the start, before any mouse event arrives.
    Label2MouseLeave();

    Button1 = placed(new QPushButton(QStringLiteral("OK"), this), "Button1", QRect(197, 140, 92, 31));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Label2, &LinkLabel::mouseEntered, this, &TForm2::Label2MouseEnter);
    connect(Label2, &LinkLabel::mouseLeft, this, &TForm2::Label2MouseLeave);
    connect(Label2, &LinkLabel::clicked, this, &TForm2::Label2Click);
}

// The texts are set before the base class handles the event.
void TForm2::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TForm2::FormShow()
{
    // Index 1 selects Russian; every other value falls back to English.
    const Language table = m_languageIndex() == 1 ? Language::Russian : Language::English;
    setWindowTitle(loadText("MENU_ABOUT", table));
    Label1->setText(loadText("PROGNAME", table) + QStringLiteral("      ") + loadText("STR_VERSION", table) +
                    QStringLiteral(": ") + QStringLiteral(KABVIEW_VERSION));
    // The text's length varies with the language, so the width follows the size hint while the
    // height stays 20.
    Label1->resize(Label1->sizeHint().width(), 20);
}

// Font and palette are changed on copies and set back, which keeps the label's size and other
// colours. The link colour comes from the dialog's palette.
void TForm2::Label2MouseEnter()
{
    QFont f = Label2->font();
    f.setUnderline(true);
    Label2->setFont(f);
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::Link));
    Label2->setPalette(p);
}

void TForm2::Label2MouseLeave()
{
    QFont f = Label2->font();
    f.setUnderline(false);
    f.setBold(false);
    f.setItalic(false);
    f.setStrikeOut(false);
    Label2->setFont(f);
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    Label2->setPalette(p);
}

void TForm2::Label2Click()
{
    m_dialogs.openUrl(QUrl(QString::fromLatin1(MAKER_URL)));
}

} // namespace kv
