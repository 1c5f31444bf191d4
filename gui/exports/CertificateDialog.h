#pragma once
// The question before a certificate is exported: what to export, the paper, the language and the
// contractor the certificate names.

#include "texts/TextTables.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kv {

class Dialogs;

// What the user chose to export.
struct CertificateChoice
{
    enum class Scope
    {
        SelectedFile,   // the file of the selected node
        SelectedReport, // the selected report alone
        AllFiles,       // every open file, in tree order
    };
    Scope scope = Scope::SelectedFile;
    bool onlyFailing = false; // the cables that did not match alone
    bool letterPaper = false; // Letter rather than A4
    Language language = Language::English;
    QString contractorName; // empty: none
    QString contractorLogo; // the path of an image; empty: the maker's logo
};

class CertificateDialog : public QDialog
{
    Q_OBJECT
public:
    // The dialog "certificateDialog" with the choices "certificateSelectedFile",
    // "certificateSelectedReport", "certificateAllFiles", "certificateOnlyFailing", the lists
    // "certificatePaper" (A4, Letter) and "certificateLanguage" (English, Russian), the fields
    // "certificateContractor" and "certificateLogo" with "certificateChooseLogo", and the buttons
    // "certificateOk" and "certificateCancel"; its words in `language`. The logo is chosen through
    // `dialogs`.
    CertificateDialog(Dialogs& dialogs, Language language, QWidget* parent = nullptr);

    // Asks, starting from `proposed` (a choice of the selected reports only while `reportsSelected`
    // is one or more, the choice then saying how many when several; of a file only while a node is
    // selected): the choice, or none when the user cancels. `exec` shows the dialog.
    std::optional<CertificateChoice> ask(const CertificateChoice& proposed, int reportsSelected,
                                         bool nodeSelected, const std::function<int(QDialog&)>& exec);

private:
    void chooseLogo();

    Dialogs& m_dialogs;
    Language m_language;
    QRadioButton* m_selectedFile;
    QRadioButton* m_selectedReport;
    QRadioButton* m_allFiles;
    QCheckBox* m_onlyFailing;
    QComboBox* m_paper;
    QComboBox* m_certificateLanguage;
    QLineEdit* m_contractor;
    QLineEdit* m_logo;
};

} // namespace kv
