/*
 * Asks for the tester's address and lets the user try it before accepting it. run() sets the
 * language, words and address afresh, shows the dialog and returns the typed text only for an
 * accepted, valid address. OK and the connection test share one check, addressTaken(), which
 * explains a refusal in the words below the text box. The test reports through ConnectionTest's
 * finished(), and closing the dialog ends it.
 */
#include "gui/tester/TesterAddressDialog.h"

#include "gui/tester/ConnectionTest.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

TesterAddressDialog::TesterAddressDialog(int port, QWidget* parent)
    : QDialog(parent), m_frame(new QGroupBox(this)), m_edit(new QLineEdit(m_frame)),
      m_words(new QLabel(this)), m_test(new QPushButton(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)), m_connectionTest(new ConnectionTest(this)),
      m_port(port)
{
    setObjectName(QStringLiteral("testerAddressDialog"));
    m_frame->setObjectName(QStringLiteral("addressFrame"));
    m_edit->setObjectName(QStringLiteral("addressEdit"));
    m_words->setObjectName(QStringLiteral("addressWords"));
    m_test->setObjectName(QStringLiteral("testButton"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    setWindowTitle(QStringLiteral("Options"));
    QFont font = this->font();
    // Sized in pixels like the fixed rectangles below, which no layout adjusts to larger text.
    font.setPixelSize(13);
    setFont(font);
    resize(450, 200);
    // The text box is placed within the frame, so its 8, 24 is 12, 28 in the dialog. Downwards the
    // frame ends at 4 + 60 = 64, the words run from 68 to 112 and the buttons start at 116; a
    // taller part means moving those below it.
    m_frame->setGeometry(4, 4, 420, 60);
    m_edit->setGeometry(8, 24, 400, 24);
    m_words->setGeometry(8, 68, 416, 44);
    m_words->setWordWrap(true);
    m_test->setGeometry(4, 116, 170, 25);
    m_ok->setGeometry(260, 116, 75, 25);
    m_cancel->setGeometry(348, 116, 75, 25);

    // Enter keeps what was typed: OK is the default, and a focused button takes Enter itself.
    m_ok->setDefault(true);
    for (QPushButton* button : {m_test, m_ok, m_cancel})
        button->setAutoDefault(true);
    // accept() is virtual, so the click reaches the override and its address check.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_test, &QPushButton::clicked, this, &TesterAddressDialog::testConnection);
    connect(m_connectionTest, &ConnectionTest::finished, this, [this](bool answers, const QString& words) {
        m_test->setEnabled(true);
        say(words, !answers);
    });
    // Esc closes with Cancel through QDialog from whichever control has the focus.
}

TesterAddressDialog::~TesterAddressDialog() = default;

std::optional<QString> TesterAddressDialog::run(const QString& address, Language language, const Exec& exec)
{
    m_language = language;
    // Also for a seam that answers without showing.
    m_frame->setTitle(loadText("MENU_DEVICEIP", language));
    m_test->setText(loadText("BTN_TESTCONNECTION", language));
    // A test stopped by closing the dialog sends no finished(), so the button could still be
    // disabled from the run before.
    m_test->setEnabled(true);
    say({}, false);
    m_edit->setText(address);
    const int result = exec ? exec(*this) : QDialog::exec();
    // `exec` may return without going through done(), so the test is ended here too; stopping
    // twice does no harm.
    m_connectionTest->stop();
    // A seam that answers OK takes only what the dialog itself would take.
    if (result != QDialog::Accepted || !acceptableTesterAddress(m_edit->text().toStdString()))
        return std::nullopt;
    return m_edit->text();
}

void TesterAddressDialog::setTestOptions(const FetchOptions& options)
{
    m_connectionTest->setOptions(options);
}

void TesterAddressDialog::accept()
{
    // QDialog::accept() goes on to done(), which ends a running test.
    if (addressTaken())
        QDialog::accept();
}

void TesterAddressDialog::done(int result)
{
    m_connectionTest->stop();
    QDialog::done(result);
}

void TesterAddressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_edit->setFocus();
    m_edit->selectAll();
}

bool TesterAddressDialog::addressTaken()
{
    const QString address = m_edit->text();
    if (acceptableTesterAddress(address.toStdString()))
        return true;
    say(address.isEmpty() ? loadText("STR_NOADDRESS", m_language)
                          : loadText("STR_NOTANADDRESS", m_language).arg(address),
        true);
    m_edit->setFocus();
    m_edit->selectAll();
    return false;
}

void TesterAddressDialog::testConnection()
{
    if (!addressTaken())
        return;
    const QString address = m_edit->text();
    say(loadText("STR_TESTINGTESTER", m_language).arg(address), false);
    // Disabled before start(), which emits finished() at once when no thread can be made; in the
    // other order the button would stay disabled.
    m_test->setEnabled(false);
    m_connectionTest->start(address, m_port, m_language);
}

void TesterAddressDialog::say(const QString& words, bool bad)
{
    m_words->setText(words);
    // The empty style sheet takes back the red of an earlier message.
    m_words->setStyleSheet(bad ? QStringLiteral("color: #c00000") : QString());
}

} // namespace kv
