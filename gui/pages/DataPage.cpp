/*
 * Feeds a presenter's data text to the text view, which asks for it report by report as it counts,
 * paints or copies. The adapter in between shares ownership of the presenter, so it stays alive
 * until another source or none is set.
 */
#include "gui/pages/DataPage.h"

#include "gui/pages/DataTextView.h"
#include "render/Presenter.h"
#include "render/TabStops.h"

#include <QVBoxLayout>

namespace kv {

namespace {

// The presenter's reports as the view reads them.
class PresenterLines : public ReportLineSource
{
public:
    explicit PresenterLines(std::shared_ptr<const Presenter> presenter) : m_presenter(std::move(presenter)) {}
    std::size_t reportCount() const override { return m_presenter->reportCount(); }
    std::vector<std::string> reportLines(std::size_t report) const override
    {
        // The range excludes its end: report 4 is asked for as 4 to 5.
        return m_presenter->dataText(report, report + 1);
    }

private:
    std::shared_ptr<const Presenter> m_presenter;
};

} // namespace

DataPage::DataPage(QWidget* parent) : QWidget(parent), m_text(new DataTextView(this))
{
    setObjectName(QStringLiteral("tabData"));
    m_text->setObjectName(QStringLiteral("dataText"));
    m_text->setAcceptDrops(false); // files dropped here go to the window
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void DataPage::showReports(std::shared_ptr<const Presenter> presenter)
{
    // Without a presenter the view gets no source at all, since the adapter dereferences its
    // presenter unchecked.
    m_text->setSource(presenter ? std::make_shared<PresenterLines>(std::move(presenter)) : nullptr);
}

bool DataPage::isFilling() const
{
    return m_text->isCounting();
}

void DataPage::stopFilling()
{
    m_text->clear();
}

void DataPage::retranslate(Language language)
{
    // The distance is measured in the view's current font, so it holds only for that font.
    m_text->setTabStopDistance(
        dataTextTabStop(QFontMetricsF(m_text->font()), interfaceTexts(language).dataText));
    m_text->setMenuTexts(loadText("MENU_COPY", language), loadText("MENU_SELECTALL", language));
}

} // namespace kv
