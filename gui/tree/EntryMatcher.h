#pragma once
// Whether a report is one the tree's filter box asks for: its label and number as the tree lists
// them ("PP1-J17  №4"), or its device, hold the text typed, in any case.

#include "document/Document.h"

#include <QString>
#include <QStringMatcher>

#include <array>
#include <cstdint>
#include <vector>

namespace kv {

class EntryMatcher
{
public:
    // Finds `text` (not empty) in the reports of `document`.
    EntryMatcher(const Document& document, const QString& text);

    // Whether `entry`'s label, number or device holds the text.
    bool matches(const ReportEntry& entry);

private:
    bool deviceMatches(const MeasurementRecord& record);

    const Document& m_document;
    QStringMatcher m_text;
    std::vector<char16_t> m_line; // the node's text, made again for each entry in the same memory
    // The last device looked at and whether it held the text: a file's reports mostly come from one
    // tester.
    std::array<std::uint8_t, 6> m_lastDevice{};
    bool m_lastDeviceMatches = false;
    bool m_hasLastDevice = false;
};

} // namespace kv
