#pragma once
// The Data page: the data text of the selected node, read-only, its pair values in columns.

#include "present/InterfaceTexts.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <memory>

class QPlainTextEdit;

namespace kv {

class Presenter;

class DataPage : public QWidget
{
    Q_OBJECT
public:
    // The page "tabData" with its text "dataText".
    explicit DataPage(QWidget* parent = nullptr);

    // Shows the data text of `presenter`: the first reports at once, so that a node of hundreds
    // repaints once, and the rest of a big node in slices between the window's other events.
    void showReports(std::shared_ptr<const Presenter> presenter);
    // Whether slices of a big node's text are still to come.
    bool isFilling() const { return m_filling.isActive(); }
    // Stops filling in and lets go of the node whose text was filling in: its nodes may go now.
    // The text stays as it is until the next showReports().
    void stopFilling();
    // Sets the tab stops for the captions of `phrases`, the current language's.
    void setPhrases(const DataTextPhrases& phrases);

protected:
    // Ctrl+A selects all, Ctrl+C copies, Ctrl+X copies too (the text is read-only); other keys
    // and Ctrl with other modifiers or a mouse button held go to the text as usual.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Appends the next reports' lines for a few milliseconds; stops when the text is whole.
    void appendSlice();
    // The lines of the reports from `first` up to `last`, each after the separator its place in the
    // text asks for: a new block, or a new line within the block.
    QString joinedLines(std::size_t first, std::size_t last);

    QPlainTextEdit* m_text;
    QTimer m_filling;
    std::shared_ptr<const Presenter> m_presenter; // the node whose text is filling in
    std::size_t m_nextReport = 0;
    std::size_t m_linesShown = 0;    // lines of the node put into the text so far
    std::size_t m_linesPerBlock = 1; // lines that share a text block
};

} // namespace kv
