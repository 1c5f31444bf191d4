#pragma once
// The Data page: the data text of the selected node, read-only, its pair values in columns.

#include "gui/pages/SelectionPage.h"
#include "texts/TextTables.h"

#include <QWidget>

#include <memory>

namespace kv {

class DataTextView;
class Presenter;

class DataPage : public QWidget, public SelectionPage
{
    Q_OBJECT
public:
    // The page "tabData" with its text "dataText".
    explicit DataPage(QWidget* parent = nullptr);

    // Shows the data text of `presenter` from its top. Only the lines in sight are made; a big
    // node's lines are counted in slices between the window's other events, and those counted
    // can be scrolled to at once.
    void showReports(std::shared_ptr<const Presenter> presenter);
    // Whether a big node's lines are still being counted.
    bool isFilling() const;
    // Shows nothing and lets go of the node shown: its nodes may go now.
    void stopFilling();
    // The tab stops for the captions of `language`'s data text, and its context menu's texts.
    void retranslate(Language language) override;

    // The selection's data text, as showReports(); a hidden page lets go of it at once.
    void showSelection(const ShownSelection& selection) override { showReports(selection.presenter); }
    void forgetSelection() override { stopFilling(); }

private:
    DataTextView* m_text;
};

} // namespace kv
