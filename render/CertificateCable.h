#pragma once
// One cable's page of a certificate: its label and facts, its verdict with what decided it, the data
// text's figures and its four detailed plots.

#include "present/InterfaceTexts.h"
#include "render/CertificatePages.h"
#include "render/DetailedPlot.h"

namespace kv::certificate {

// What every cable page of one certificate shares.
struct CablePageWords
{
    const InterfaceTexts& texts;
    const DetailedPlotTexts& plotTexts;
    const Facts& evaluationFacts; // the evaluation and the date, below each cable's own facts
};

// Starts the page of `report` (a report with a record) of `contents` on `pages` and draws it.
void drawCablePage(PageWriter& pages, const CertificateReport& report, const CertificateContents& contents,
                   const CablePageWords& words, const CertificateSetup& setup);

} // namespace kv::certificate
