/*
 * Three dialogs that collect input for a job and hand it back through getters, without changing
 * the job themselves. OK leads to accept(), which two of them override: input that does not pass
 * puts a message in the red problem line and leaves the dialog open, and only good input reaches
 * QDialog::accept(). The caller runs the dialog and reads the getters once it was accepted. In the
 * third dialog a flag follows whether the test time is the report's own or is left to its file.
 */
#include "gui/job/JobDialogs.h"

#include "gui/common/Dialogs.h"
#include "gui/common/Mnemonics.h"
#include "job/LabelPlan.h"
#include "model/TestTime.h"
#include "texts/FailureText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Made hidden and without a parent; the dialog takes ownership when the label is added to its
// layout. say() fills and shows it.
QLabel* problemLine(const char* name)
{
    auto* problem = new QLabel;
    problem->setObjectName(QLatin1String(name));
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #c00000"));
    problem->hide();
    return problem;
}

QDialogButtonBox* okAndCancel(QDialog& dialog, Language language)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(loadText("BTN_OK", language));
    buttons->button(QDialogButtonBox::Cancel)->setText(loadText("BTN_CANCEL", language));
    // accept() is virtual, so this connection reaches the checks of a dialog that overrides it.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

void say(QLabel& problem, const QString& text)
{
    problem.setText(text);
    problem.show();
}

} // namespace

JobDetailsDialog::JobDetailsDialog(const Job& job, Language language, QWidget* parent)
    : QDialog(parent), m_details(job.details), m_language(language), m_link(new QComboBox),
      m_rule(new QComboBox), m_notes(new QPlainTextEdit), m_problem(problemLine("jobDetailsProblem"))
{
    setObjectName(QStringLiteral("jobDetailsDialog"));
    setWindowTitle(loadText("STR_JOBDETAILS", language));
    // One row for each single-line field. The member pointer is kept with its editor in m_lines,
    // so details() writes the text back to the field it came from without a second list. A new
    // field needs just a row here, placed before the last one.
    const struct
    {
        std::string JobDetails::*field;
        const char* name;
        const char* caption;
    } fields[] = {
        {&JobDetails::name, "jobName", "STR_JOB_NAME"},
        {&JobDetails::customer, "jobCustomer", "STR_JOB_CUSTOMER"},
        {&JobDetails::site, "jobSite", "STR_JOB_SITE"},
        {&JobDetails::contractor, "jobContractor", "STR_JOB_CONTRACTOR"},
        {&JobDetails::operatorName, "jobOperator", "STR_JOB_OPERATOR"},
        {&JobDetails::testerModel, "jobTesterModel", "STR_JOB_TESTERMODEL"},
        {&JobDetails::testerSerial, "jobTesterSerial", "STR_JOB_TESTERSERIAL"},
        {&JobDetails::calibrated, "jobCalibrated", "STR_JOB_CALIBRATED"},
    };
    // Captions and editors are parallel lists: the same index must mean the same row in both, as
    // the form is built from them by index.
    QStringList captions;
    QList<QWidget*> editors;
    for (const auto& [field, name, caption] : fields) {
        auto* line = new QLineEdit(QString::fromStdString(job.details.*field));
        line->setObjectName(QLatin1String(name));
        line->setMinimumWidth(320);
        captions << loadText(caption, language);
        editors << line;
        m_lines.emplace_back(field, line);
    }
    // Relies on the calibration date being the last row of the table above.
    m_lines.back().second->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));

    m_link->setObjectName(QStringLiteral("jobLink"));
    m_link->addItem(loadText("STR_LINK_PERMANENT", language), int(LinkType::Permanent));
    m_link->addItem(loadText("STR_LINK_CHANNEL", language), int(LinkType::Channel));
    // The entry for no link type is there only while the job has none, so a type once set can be
    // changed here but not removed. Its data, -1, is what link() reads as none, which needs the
    // values of LinkType to be 0 or more.
    if (!job.link)
        m_link->addItem(loadText("STR_LINK_NONE", language), -1);
    m_link->setCurrentIndex(m_link->findData(job.link ? int(*job.link) : -1));
    m_rule->setObjectName(QStringLiteral("jobRule"));
    m_rule->addItem(loadText("STR_RULE_STRICT", language), int(VerdictRule::Strict));
    m_rule->addItem(loadText("STR_RULE_TESTER", language), int(VerdictRule::Tester));
    m_rule->setCurrentIndex(m_rule->findData(int(job.rule)));
    m_notes->setObjectName(QStringLiteral("jobNotes"));
    m_notes->setPlainText(QString::fromStdString(job.details.notes));
    // Tab moves on to the next field instead of being typed into the notes.
    m_notes->setTabChangesFocus(true);
    // Room for four lines and a margin: with a line spacing of 16 pixels the height is 4 * 16 + 12
    // = 76.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 4 + 12);
    captions << loadText("STR_JOB_LINK", language) << loadText("STR_CERT_RULE", language)
             << loadText("STR_JOB_NOTES", language);
    editors << m_link << m_rule << m_notes;

    auto* form = new QFormLayout;
    const QStringList marked = withMnemonics(captions);
    // Eight lines from the table and the three editors added after them make eleven rows. The
    // buddy lets a caption's mnemonic key move the focus to its editor.
    for (qsizetype row = 0; row < marked.size(); ++row) {
        auto* caption = new QLabel(marked[row]);
        caption->setBuddy(editors[row]);
        form->addRow(caption, editors[row]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(okAndCancel(*this, language));
}

// Starts from the details the dialog was given, so a field without an editor here passes through
// unchanged. The single lines lose spaces at both ends; the notes are kept exactly as typed.
JobDetails JobDetailsDialog::details() const
{
    JobDetails details = m_details;
    for (const auto& [field, line] : m_lines)
        details.*field = line->text().trimmed().toStdString();
    details.notes = m_notes->toPlainText().toStdString();
    return details;
}

VerdictRule JobDetailsDialog::rule() const
{
    return VerdictRule(m_rule->currentData().toInt());
}

std::optional<LinkType> JobDetailsDialog::link() const
{
    // The combo box holds the enum as an int, and a negative number stands for no link type.
    const int chosen = m_link->currentData().toInt();
    return chosen < 0 ? std::nullopt : std::optional(LinkType(chosen));
}

void JobDetailsDialog::accept()
{
    const std::string calibrated = details().calibrated;
    // An empty date is allowed. Otherwise the text is checked as a full test time by adding
    // midnight: "2024-05-17" is tested as "2024-05-17T00:00:00". The getter is used so that the
    // checked text is the trimmed one the caller will get.
    if (!calibrated.empty() && !isTestTime(calibrated + "T00:00:00")) {
        say(*m_problem, loadText("STR_BADCALIBRATION", m_language).arg(QString::fromStdString(calibrated)));
        return;
    }
    QDialog::accept();
}

PlanLabelsDialog::PlanLabelsDialog(Dialogs& dialogs, Language language, bool selection, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_language(language),
      m_sequence(new QRadioButton(loadText("STR_PLAN_SEQUENCE", language))), m_pattern(new QLineEdit),
      m_list(new QRadioButton(loadText("STR_PLAN_LIST", language))), m_listPath(new QLineEdit),
      m_unlabelled(new QRadioButton(loadText("STR_PLAN_UNLABELLED", language))),
      m_selected(new QRadioButton(loadText("STR_PLAN_SELECTED", language))),
      m_problem(problemLine("planProblem"))
{
    setObjectName(QStringLiteral("planLabelsDialog"));
    setWindowTitle(loadText("STR_PLANLABELS", language));
    m_sequence->setObjectName(QStringLiteral("planSequence"));
    m_pattern->setObjectName(QStringLiteral("planPattern"));
    m_pattern->setPlaceholderText(QStringLiteral("PP1-J[01-48]"));
    m_pattern->setMinimumWidth(320);
    m_list->setObjectName(QStringLiteral("planList"));
    m_listPath->setObjectName(QStringLiteral("planListPath"));
    m_unlabelled->setObjectName(QStringLiteral("planUnlabelled"));
    m_selected->setObjectName(QStringLiteral("planSelected"));
    // Without a selection in the tree the choice stays visible but can't be made.
    m_selected->setEnabled(selection);
    auto* browse = new QPushButton(loadText("STR_PLAN_BROWSE", language));
    browse->setObjectName(QStringLiteral("planBrowse"));

    // Radio buttons with the same parent exclude each other. Two groups keep the source of the
    // labels and the reports they go to as separate choices; without them, checking one of the
    // four would clear the other three.
    auto* source = new QButtonGroup(this);
    source->addButton(m_sequence);
    source->addButton(m_list);
    m_sequence->setChecked(true);
    auto* target = new QButtonGroup(this);
    target->addButton(m_unlabelled);
    target->addButton(m_selected);
    m_unlabelled->setChecked(true);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_listPath, 1);
    listRow->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sequence);
    layout->addWidget(m_pattern);
    layout->addWidget(m_list);
    layout->addLayout(listRow);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(loadText("STR_PLAN_GIVETO", language)));
    layout->addWidget(m_unlabelled);
    layout->addWidget(m_selected);
    layout->addWidget(m_problem);
    layout->addWidget(okAndCancel(*this, language));

    // Typing in a line chooses it.
    connect(m_pattern, &QLineEdit::textEdited, m_sequence, [this] { m_sequence->setChecked(true); });
    connect(m_listPath, &QLineEdit::textEdited, m_list, [this] { m_list->setChecked(true); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QStringList chosen = m_dialogs.getOpenFileNames(
            this, loadText("STR_PLANLABELS", m_language), QString(),
            {loadText("STR_FILTER_LABELLIST", m_language) + QStringLiteral(" (*.txt *.csv)"),
             loadText("STR_FILTER_ALLFILES", m_language) + QStringLiteral(" (*)")});
        // A cancelled file dialog leaves both the path and the chosen source as they were.
        if (!chosen.isEmpty()) {
            m_listPath->setText(chosen.first());
            // textEdited is sent for the user's typing and not for setText, so picking a file has
            // to choose the list here.
            m_list->setChecked(true);
        }
    });
}

bool PlanLabelsDialog::toSelected() const
{
    return m_selected->isEnabled() && m_selected->isChecked();
}

// Reads just the source that is chosen, so a bad path in the list line does no harm while the
// sequence is checked, and the other way round. The list file is read at this point, not when it
// is picked.
void PlanLabelsDialog::accept()
{
    const Result<std::vector<std::string>> labels =
        m_sequence->isChecked()
            ? expandLabelSequence(m_pattern->text().trimmed().toStdString())
            : readLabelList(QFile::encodeName(m_listPath->text().trimmed()).toStdString());
    if (!labels) {
        say(*m_problem,
            loadText("STR_PLAN_REFUSED", m_language).arg(failureText(labels.failure(), m_language)));
        return;
    }
    // A source can be read without failure and still yield nothing; that is refused too, so an
    // accepted dialog has at least one label.
    if (labels.value().empty()) {
        say(*m_problem, loadText("STR_PLAN_EMPTY", m_language));
        return;
    }
    // Stored only after both checks, so a refused attempt leaves no labels behind.
    m_labels = labels.value();
    QDialog::accept();
}

// An empty `testTime` means the report has no time of its own and follows its file, which is where
// m_fromFile starts.
TestTimeDialog::TestTimeDialog(const std::string& testTime, const std::string& fileTime, Language language,
                               QWidget* parent)
    : QDialog(parent), m_edit(new QDateTimeEdit), m_fromFile(testTime.empty())
{
    setObjectName(QStringLiteral("testTimeDialog"));
    setWindowTitle(loadText("STR_TESTTIME", language));
    m_edit->setObjectName(QStringLiteral("testTimeEdit"));
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_edit->setCalendarPopup(true);
    const std::optional<std::int64_t> seconds = secondsOfTestTime(testTime);
    const std::optional<std::int64_t> fileSeconds = secondsOfTestTime(fileTime);
    // The report's own time is shown first, else the file's, else the present moment, so the
    // editor has a sensible start even when neither can be had.
    const std::int64_t shown = seconds ? *seconds : fileSeconds.value_or(QDateTime::currentSecsSinceEpoch());
    // Must stay before the connection below: setting the time sends dateTimeChanged, which would
    // clear m_fromFile before the user did anything.
    m_edit->setDateTime(QDateTime::fromSecsSinceEpoch(shown));
    auto* fromFile = new QPushButton(loadText("STR_TESTTIME_FROMFILE", language));
    fromFile->setObjectName(QStringLiteral("testTimeFromFile"));
    // The click handler reads fileSeconds without a test, and this is what guarantees it has a
    // value.
    fromFile->setEnabled(fileSeconds.has_value());
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] { m_fromFile = false; });
    connect(fromFile, &QPushButton::clicked, this, [this, fileSeconds] {
        m_edit->setDateTime(QDateTime::fromSecsSinceEpoch(*fileSeconds));
        // Comes after setDateTime, whose signal clears the flag when the shown time changes. In
        // the other order the button would turn the file's time into one of the report's own.
        m_fromFile = true;
    });
    auto* row = new QHBoxLayout;
    row->addWidget(m_edit, 1);
    row->addWidget(fromFile);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(loadText("STR_TESTTIME_WHEN", language)));
    layout->addLayout(row);
    layout->addWidget(okAndCancel(*this, language));
}

// Empty tells the caller to leave the time to the file. A report without its own time whose dialog
// is accepted untouched gives an empty string; once the user edits the time it is returned as the
// report's own, even if it was set back to the file's.
std::string TestTimeDialog::testTime() const
{
    if (m_fromFile)
        return {};
    return testTimeOfSeconds(m_edit->dateTime().toSecsSinceEpoch());
}

} // namespace kv
