/*
 * Builds the form asked before a certificate export and turns its widgets into a
 * CertificateChoice. The constructor lays out the widgets and fills the lists; ask() loads the
 * proposed choice into them, runs the dialog through the function it is given and reads them back
 * if it was accepted. The indexes of the two lists carry meaning, so the constructor and both
 * halves of ask() must agree on them. The logo button only fills the text field, which ask() reads
 * like typed text.
 */
#include "gui/exports/CertificateDialog.h"

#include "gui/common/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Returns the widget with its own type, so that it can be named inside an initialiser or a call.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

CertificateDialog::CertificateDialog(Dialogs& dialogs, Language language, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_language(language),
      m_selectedFile(
          named(new QRadioButton(loadText("STR_CERT_SELECTEDFILE", language)), "certificateSelectedFile")),
      m_selectedReport(named(new QRadioButton(loadText("STR_CERT_SELECTEDREPORT", language)),
                             "certificateSelectedReport")),
      m_allFiles(named(new QRadioButton(loadText("STR_CERT_ALLFILES", language)), "certificateAllFiles")),
      m_onlyFailing(
          named(new QCheckBox(loadText("STR_CERT_ONLYFAILING", language)), "certificateOnlyFailing")),
      m_paper(named(new QComboBox, "certificatePaper")),
      m_certificateLanguage(named(new QComboBox, "certificateLanguage")),
      m_contractor(named(new QLineEdit, "certificateContractor")),
      m_logo(named(new QLineEdit, "certificateLogo"))
{
    setObjectName(QStringLiteral("certificateDialog"));
    setWindowTitle(loadText("STR_EXPORTCERTIFICATE", language));

    auto* what = new QGroupBox(loadText("STR_CERT_EXPORTWHAT", language));
    auto* whatLayout = new QVBoxLayout(what);
    // The three radio buttons share the group box as parent, which makes Qt keep just one of them
    // checked; the check box among them stays independent.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_selectedFile, m_selectedReport, m_allFiles, m_onlyFailing})
        whatLayout->addWidget(w);

    // The order matters: ask() takes index 1 as Letter here and as Russian in the language list
    // below, and index 0 as A4 and English.
    m_paper->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    m_certificateLanguage->addItems({loadText("MENU_ENGLISH", language), loadText("MENU_RUSSIAN", language)});
    auto* choose = named(new QPushButton(loadText("STR_CERT_CHOOSELOGO", language)), "certificateChooseLogo");
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(m_logo, 1);
    logoRow->addWidget(choose);
    auto* form = new QFormLayout;
    form->addRow(loadText("STR_CERT_PAPER", language), m_paper);
    form->addRow(loadText("STR_CERT_LANGUAGE", language), m_certificateLanguage);
    form->addRow(loadText("STR_CERT_CONTRACTOR", language), m_contractor);
    form->addRow(loadText("STR_CERT_LOGO", language), logoRow);

    // The buttons' words from the language tables, as every box of the program has them.
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = named(buttons->addButton(loadText("BTN_OK", language), QDialogButtonBox::AcceptRole),
                            "certificateOk");
    named(buttons->addButton(loadText("BTN_CANCEL", language), QDialogButtonBox::RejectRole),
          "certificateCancel");
    ok->setDefault(true);

    // Widgets made above without a parent come to belong to the dialog through this layout, and
    // are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(choose, &QPushButton::clicked, this, &CertificateDialog::chooseLogo);
}

// The selection is passed in rather than looked up, so it has to describe the tree as it is when
// the question is asked.
std::optional<CertificateChoice> CertificateDialog::ask(const CertificateChoice& proposed,
                                                        int reportsSelected, bool nodeSelected,
                                                        const std::function<int(QDialog&)>& exec)
{
    using Scope = CertificateChoice::Scope;
    m_selectedFile->setEnabled(nodeSelected);
    const bool reportSelected = reportsSelected > 0;
    m_selectedReport->setEnabled(reportSelected);
    if (reportsSelected > 1)
        m_selectedReport->setText(loadText("STR_CERT_SELECTEDREPORTS", m_language).arg(reportsSelected));
    // A proposed scope that the selection cannot serve is replaced: selected reports with none
    // selected becomes the selected file if a node is selected, otherwise all files. A proposal of
    // all files stands whatever is selected.
    Scope scope = proposed.scope;
    if ((scope == Scope::SelectedReport && !reportSelected) ||
        (scope == Scope::SelectedFile && !nodeSelected))
        scope = nodeSelected ? Scope::SelectedFile : Scope::AllFiles;
    (scope == Scope::SelectedFile     ? m_selectedFile
     : scope == Scope::SelectedReport ? m_selectedReport
                                      : m_allFiles)
        ->setChecked(true);
    m_onlyFailing->setChecked(proposed.onlyFailing);
    m_paper->setCurrentIndex(proposed.letterPaper ? 1 : 0);
    m_certificateLanguage->setCurrentIndex(proposed.language == Language::Russian ? 1 : 0);
    m_contractor->setText(proposed.contractorName);
    m_logo->setText(proposed.contractorLogo);
    // Any result but Accepted counts as cancelling, and the edits in the fields are not returned.
    if (exec(*this) != QDialog::Accepted)
        return std::nullopt;

    CertificateChoice choice;
    // The selection is tested again beside the button, so a scope that needs a report or a node is
    // not returned without one; all files is what remains.
    choice.scope = m_selectedReport->isChecked() && reportSelected ? Scope::SelectedReport
                   : m_selectedFile->isChecked() && nodeSelected   ? Scope::SelectedFile
                                                                   : Scope::AllFiles;
    choice.onlyFailing = m_onlyFailing->isChecked();
    choice.letterPaper = m_paper->currentIndex() == 1;
    choice.language = m_certificateLanguage->currentIndex() == 1 ? Language::Russian : Language::English;
    // A name or path of nothing but spaces becomes empty, which the choice takes as none given.
    choice.contractorName = m_contractor->text().trimmed();
    choice.contractorLogo = m_logo->text().trimmed();
    return choice;
}

// The file dialog starts in the folder of the path now in the field: "/pics/logo.png" opens
// "/pics". Cancelling leaves the field alone, and of several files chosen the first is taken.
void CertificateDialog::chooseLogo()
{
    const QStringList chosen = m_dialogs.getOpenFileNames(this, loadText("STR_CERT_LOGO", m_language),
                                                          QFileInfo(m_logo->text()).path(),
                                                          {loadText("STR_CERT_IMAGES", m_language)});
    if (!chosen.isEmpty())
        m_logo->setText(chosen.first());
}

} // namespace kv
