#include "gui/tester/TesterAddressDialog.h"

#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

TesterAddressDialog::TesterAddressDialog(QWidget* parent)
    : QDialog(parent), m_frame(new QGroupBox(this)), m_edit(new QLineEdit(m_frame)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("testerAddressDialog"));
    m_frame->setObjectName(QStringLiteral("addressFrame"));
    m_edit->setObjectName(QStringLiteral("addressEdit"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    setWindowTitle(QStringLiteral("Options"));
    QFont font = this->font();
    font.setPixelSize(13);
    setFont(font);
    resize(450, 200);
    m_frame->setGeometry(4, 4, 420, 60);
    m_edit->setGeometry(8, 24, 400, 24);
    m_ok->setGeometry(260, 116, 75, 25);
    m_cancel->setGeometry(348, 116, 75, 25);

    // Enter anywhere but on OK cancels: Cancel is the default, and a focused OK takes Enter itself.
    m_cancel->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes with Cancel through QDialog from whichever control has the focus.
}

std::optional<QString> TesterAddressDialog::run(const QString& address, const QString& frameCaption,
                                                const Exec& exec)
{
    m_frameCaption = frameCaption;
    m_frame->setTitle(frameCaption); // also for a seam that answers without showing
    m_edit->setText(address);
    const int result = exec ? exec(*this) : QDialog::exec();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return m_edit->text();
}

void TesterAddressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_frame->setTitle(m_frameCaption);
    m_cancel->setFocus();
}

} // namespace kv
