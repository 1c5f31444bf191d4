#pragma once
// The Options dialog: the tester's network address, kept exactly as typed.

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TesterAddressDialog : public QDialog
{
    Q_OBJECT
public:
    // The dialog "testerAddressDialog": the frame "addressFrame" around the text box "addressEdit",
    // and the buttons "okButton" and "cancelButton". Its own caption and buttons never change with
    // the language.
    explicit TesterAddressDialog(QWidget* parent = nullptr);

    // Shows the dialog modally and returns its result; the window passes its dialog seam here.
    using Exec = std::function<int(QDialog&)>;

    // Runs the dialog for the Options command: shows `address` under the frame caption `frameCaption`
    // (the current language's "IP address") and waits. OK gives back the text exactly as typed,
    // which counts as a settings change even when it is unchanged; Cancel, Enter outside OK and Esc
    // give nothing. Without `exec` the dialog runs through QDialog::exec.
    std::optional<QString> run(const QString& address, const QString& frameCaption, const Exec& exec = {});

protected:
    // Every showing starts with the frame caption of its run and the focus on Cancel.
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* m_frame;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_frameCaption;
};

} // namespace kv
