#pragma once
// The job's dialogs: Job details (who did the job, where, with which instrument) and Plan labels (a
// sequence such as "PP1-J[01-48]" or a list file, given to the reports without a label or to the
// selected ones). A dialog refuses what cannot be taken before it closes, saying why in its own line.

#include "job/JobFile.h"
#include "texts/TextTables.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace kv {

class Dialogs;

// The dialog "jobDetailsDialog": a line for each detail ("jobName", "jobCustomer", "jobSite",
// "jobContractor", "jobOperator", "jobTesterModel", "jobTesterSerial", "jobCalibrated"), the choices
// of the link type "jobLink" and the verdict rule "jobRule", and the box "jobNotes"; each caption with
// a mnemonic of its own.
class JobDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows the details, verdict rule and link type of `job` in `language`; a job without a link type
    // (written before jobs had one) is offered to keep none.
    JobDetailsDialog(const Job& job, Language language, QWidget* parent = nullptr);

    // The details as edited; what this version does not know of them kept.
    JobDetails details() const;
    // The verdict rule chosen.
    VerdictRule rule() const;
    // The link type chosen; none kept for a job that had none.
    std::optional<LinkType> link() const;

    // Closes with Accepted unless the calibration date is neither empty nor a real date written
    // YYYY-MM-DD; then "jobDetailsProblem" says so and the dialog stays.
    void accept() override;

private:
    JobDetails m_details;
    Language m_language;
    std::vector<std::pair<std::string JobDetails::*, QLineEdit*>> m_lines;
    QComboBox* m_link;
    QComboBox* m_rule;
    QPlainTextEdit* m_notes;
    QLabel* m_problem;
};

// The dialog "planLabelsDialog": the choice of "planSequence" (with its line "planPattern") or
// "planList" (with "planListPath" and its button "planBrowse"), and the choice of "planUnlabelled"
// (the reports without a label, the default) or "planSelected" (the selected reports, a selected file
// standing for its reports).
class PlanLabelsDialog : public QDialog
{
    Q_OBJECT
public:
    // In `language`; the list file is chosen through `dialogs`. "planSelected" is offered only with
    // `selection`.
    PlanLabelsDialog(Dialogs& dialogs, Language language, bool selection, QWidget* parent = nullptr);

    // The labels of the sequence or list, once accepted.
    const std::vector<std::string>& labels() const { return m_labels; }
    // Whether they go to the selected reports rather than to those without a label.
    bool toSelected() const;

    // Closes with Accepted when the sequence or the list gives labels; else "planProblem" says why
    // and the dialog stays.
    void accept() override;

private:
    Dialogs& m_dialogs;
    Language m_language;
    QRadioButton* m_sequence;
    QLineEdit* m_pattern;
    QRadioButton* m_list;
    QLineEdit* m_listPath;
    QRadioButton* m_unlabelled;
    QRadioButton* m_selected;
    QLabel* m_problem;
    std::vector<std::string> m_labels;
};

// The dialog "testTimeDialog": when the report was tested, in "testTimeEdit" (local time, to the
// second), and the button "testTimeFromFile" that gives the report its file's test time back.
class TestTimeDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows `testTime`, the report's own test time, or, empty, its file's, which is `fileTime` (both
    // test times as model/ReportLabel.h writes them, or empty), in `language`.
    TestTimeDialog(const std::string& testTime, const std::string& fileTime, Language language,
                   QWidget* parent = nullptr);

    // The test time chosen; empty: the file's.
    std::string testTime() const;

private:
    QDateTimeEdit* m_edit;
    bool m_fromFile;
};

} // namespace kv
