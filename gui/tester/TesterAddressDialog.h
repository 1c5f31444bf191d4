#pragma once
// The Options dialog: the tester's network address, taken when it is an IPv4 address or a host
// name, and a test of whether the tester answers there.

#include "tester/ReportFetch.h"
#include "texts/TextTables.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class ConnectionTest;

class TesterAddressDialog : public QDialog
{
    Q_OBJECT
public:
    // The dialog "testerAddressDialog": the frame "addressFrame" around the text box "addressEdit",
    // the words "addressWords" below it, and the buttons "testButton", "okButton" (the default) and
    // "cancelButton". Its caption and its OK and Cancel buttons never change with the language. The
    // connection test asks the tester at `port` (69 on a real tester).
    explicit TesterAddressDialog(int port = TFTP_PORT, QWidget* parent = nullptr);
    ~TesterAddressDialog() override;

    // Shows the dialog modally and returns its result; the window passes its dialog seam here.
    using Exec = std::function<int(QDialog&)>;

    // Runs the dialog for the Options command: shows `address` in `language` and waits. OK (and
    // Enter, but on Cancel) gives back the text as typed when it is an IPv4 address or a host name,
    // which counts as a settings change even when it is unchanged; any other text is refused with
    // the reason, and the dialog stays open. Cancel and Esc give nothing. Without `exec` the
    // dialog runs through QDialog::exec.
    std::optional<QString> run(const QString& address, Language language, const Exec& exec = {});

    // The timeouts of the connection test (tests shorten them).
    void setTestOptions(const FetchOptions& options);

    // OK: closes only with an address it takes; otherwise says why and keeps the focus in the text.
    void accept() override;
    // Cancel, Esc and the close box: a connection test still running ends.
    void done(int result) override;

protected:
    // Every showing starts with the words of its run and the address selected in the text box.
    void showEvent(QShowEvent* event) override;

private:
    // Whether the typed address can be taken; if not, the words say why.
    bool addressTaken();
    // "Test connection": asks the tester at the typed address whether it answers.
    void testConnection();
    // The words below the text box, red for a refusal or a tester that does not answer.
    void say(const QString& words, bool bad);

    QGroupBox* m_frame;
    QLineEdit* m_edit;
    QLabel* m_words;
    QPushButton* m_test;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ConnectionTest* m_connectionTest;
    int m_port;
    Language m_language = Language::English;
};

} // namespace kv
