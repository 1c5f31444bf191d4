#include "gui/TForm3.h"

#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

TForm3::TForm3(QWidget* parent)
    : QDialog(parent), GroupBox1(new QGroupBox(this)), EditIP(new QLineEdit(GroupBox1)),
      ButtonOK(new QPushButton("OK", this)), ButtonCANCEL(new QPushButton("Cancel", this))
{
    setObjectName("TForm3");
    GroupBox1->setObjectName("GroupBox1");
    EditIP->setObjectName("EditIP");
    ButtonOK->setObjectName("ButtonOK");
    ButtonCANCEL->setObjectName("ButtonCANCEL");

    setWindowTitle("Options");
    QFont font = this->font();
    font.setPixelSize(13);
    setFont(font);
    resize(450, 200);
    GroupBox1->setGeometry(4, 4, 420, 60);
    EditIP->setGeometry(8, 24, 400, 24);
    ButtonOK->setGeometry(260, 116, 75, 25);
    ButtonCANCEL->setGeometry(348, 116, 75, 25);

    // Enter anywhere but on OK cancels: Cancel is the default, and a focused OK takes Enter itself.
    ButtonCANCEL->setDefault(true);
    ButtonOK->setAutoDefault(true);
    ButtonCANCEL->setAutoDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCANCEL, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes with Cancel through QDialog from whichever control has the focus.
}

std::optional<QString> TForm3::run(const QString& lastIP, const QString& deviceIpText, const Exec& exec)
{
    m_deviceIpText = deviceIpText;
    GroupBox1->setTitle(deviceIpText); // also for a seam that answers without showing
    EditIP->setText(lastIP);
    const int result = exec ? exec(*this) : QDialog::exec();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return EditIP->text();
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm3::FormShow()
{
    GroupBox1->setTitle(m_deviceIpText);
    ButtonCANCEL->setFocus();
}

} // namespace kv
