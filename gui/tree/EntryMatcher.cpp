/*
 * Tells whether an entry contains the search text, ignoring case. matches() rebuilds the entry's
 * line in m_line and searches it, then falls back to the device number of its record. Both methods
 * change members, so one matcher must not be shared between threads.
 */
#include "gui/tree/EntryMatcher.h"

#include "present/DataText.h"

#include <QStringView>

#include <cstdio>
#include <string_view>

namespace kv {

EntryMatcher::EntryMatcher(const Document& document, const QString& text)
    : m_document(document), m_text(text, Qt::CaseInsensitive)
{
}

bool EntryMatcher::matches(const ReportEntry& entry)
{
    // With label "Pump", number 12 and an error, the line becomes "Pump  №12 - ERROR", so a search
    // for "12 - err" finds it.
    m_line.clear();
    if (entry.marks & ENTRY_DETAILS) {
        const ReportDetails* details = m_document.details(entry);
        if (details && !details->label.empty()) {
            const QString label = QString::fromStdString(details->label);
            m_line.insert(m_line.end(), label.utf16(), label.utf16() + label.size());
            m_line.insert(m_line.end(), {u' ', u' '});
        }
    }
    m_line.push_back(u'\u2116'); // the numero sign
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%u", unsigned(entry.number));
    m_line.insert(m_line.end(), digits, digits + length);
    if (entry.isError()) {
        const std::u16string_view error = u" - ERROR";
        m_line.insert(m_line.end(), error.begin(), error.end());
    }
    if (m_text.indexIn(QStringView(m_line.data(), qsizetype(m_line.size()))) >= 0)
        return true;
    return entry.record && deviceMatches(*entry.record);
}

bool EntryMatcher::deviceMatches(const MeasurementRecord& record)
{
    // Neighbouring entries of one device are searched once. This relies on deviceNumberText()
    // giving the same text for the same deviceNumber; m_hasLastDevice keeps the first record from
    // matching an unset m_lastDevice.
    if (!m_hasLastDevice || record.deviceNumber != m_lastDevice) {
        m_lastDevice = record.deviceNumber;
        m_hasLastDevice = true;
        m_lastDeviceMatches = m_text.indexIn(QString::fromStdString(deviceNumberText(record))) >= 0;
    }
    return m_lastDeviceMatches;
}

} // namespace kv
