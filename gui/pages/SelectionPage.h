#pragma once
// What the window asks of each of its pages: show the selected node, let go of a node no longer
// selected, speak the interface language. The window shows whichever page is current through this,
// whatever the page is.

#include "document/Document.h"
#include "render/DetailedPlot.h"
#include "texts/TextTables.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Presenter;

// The selected node as the pages show it.
struct ShownSelection
{
    // The selected node's reports, judged with the standard and pair count chosen now.
    std::shared_ptr<const Presenter> presenter;
    // Whether a node is selected at all.
    bool selected = false;
    // The texts of the certificate's plots when the pictures are drawn as those plots.
    std::optional<DetailedPlotTexts> detailedPlots;
    // The nodes of the presenter's reports, in its order; made only when a page asks.
    std::function<std::vector<DocumentNode>()> nodes;
    // The data text as the printed report shows it, made once for each selection.
    std::function<const QStringList&()> reportLines;
    // Whether a job is open, and its planned labels that no report carries, in the order planned.
    bool jobOpen = false;
    std::vector<std::string> notTestedLabels;
};

class SelectionPage
{
public:
    virtual ~SelectionPage() = default;

    // Draws `selection` on the page, which is shown now.
    virtual void showSelection(const ShownSelection& selection) = 0;
    // Another node was selected while the page is hidden: it lets go of what it showed of the one
    // before, whose nodes may go. The page is drawn again when it is shown.
    virtual void forgetSelection() {}
    // The page's texts in `language`; a page whose words are drawn with what it shows has none.
    virtual void retranslate(Language /*language*/) {}
    // Whether the page is drawn at its own size, and so again when its size changes.
    virtual bool drawnToSize() const { return false; }
};

} // namespace kv
