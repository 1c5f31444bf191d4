#pragma once
// The Options dialog: the tester's network address.

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Shows the dialog modally and returns its result; the window passes its dialog seam here.
    using Exec = std::function<int(QDialog&)>;

    // Runs the dialog for the Options command: shows `lastIP` under the frame caption `deviceIpText`
    // (the current language's "IP address") and waits. OK gives back the text exactly as typed,
    // which counts as a settings change even when it is unchanged; Cancel, Enter outside OK and Esc
    // give nothing. Without `exec` the dialog runs through QDialog::exec.
    std::optional<QString> run(const QString& lastIP, const QString& deviceIpText, const Exec& exec = {});

    QGroupBox* GroupBox1;
    QLineEdit* EditIP;
    QPushButton* ButtonOK;
    QPushButton* ButtonCANCEL;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QString m_deviceIpText;
};

} // namespace kv
