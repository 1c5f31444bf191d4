#pragma once
// The Data page: the data text of the selected node, read-only, its pair values in columns.

#include "present/InterfaceTexts.h"

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace kv {

class DataPage : public QWidget
{
    Q_OBJECT
public:
    // The page "tabData" with its text "dataText".
    explicit DataPage(QWidget* parent = nullptr);

    // Shows `lines`, in one go so that hundreds of reports repaint once.
    void setLines(const QStringList& lines);
    // Sets the tab stops for the captions of `phrases`, the current language's.
    void setPhrases(const DataTextPhrases& phrases);

protected:
    // Ctrl+A selects all, Ctrl+C copies, Ctrl+X copies too (the text is read-only); other keys
    // and Ctrl with other modifiers or a mouse button held go to the text as usual.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_text;
};

} // namespace kv
