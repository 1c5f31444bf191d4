/*
 * Holds the settings of a run in two places: language, standard and pair count in members of their
 * own, the rest in the stored values. The setters change one or the other and raise the changed
 * flag, and values() joins both again for writing.
 */
#include "settings/Settings.h"

namespace kv {

// The three members replace their counterparts in m_values, which go stale once a setter runs. A
// stored language "German" becomes English here without raising the changed flag.
Settings::Settings(const SettingsValues& stored)
    : m_values(stored), m_language(stored.language == "Russian" ? Language::Russian : Language::English),
      m_standard(validStandardIndex(stored.standard)), m_fourPairs(stored.fourPairs)
{
}

void Settings::setLanguage(Language language)
{
    m_language = language;
    m_changed = true;
}

void Settings::setStandardIndex(int index)
{
    m_standard = validStandardIndex(index);
    m_changed = true;
}

void Settings::setFourPairs(bool fourPairs)
{
    m_fourPairs = fourPairs;
    m_changed = true;
}

void Settings::setLastOpenPath(const std::string& folder)
{
    m_values.lastOpenPath = folder;
    m_changed = true;
}

void Settings::setDetailedPlots(bool detailed)
{
    m_values.detailedPlots = detailed;
    m_changed = true;
}

void Settings::setStrictRule(bool strict)
{
    m_values.strictRule = strict;
    m_changed = true;
}

void Settings::setLetterPaper(bool letter)
{
    // Any stored paper but "Letter" counts as not Letter, so asking for A4 leaves such a text as
    // it was.
    if (letterPaper() == letter)
        return;
    m_values.paper = letter ? "Letter" : "A4";
    m_changed = true;
}

void Settings::setContractor(const std::string& name, const std::string& logo)
{
    if (m_values.contractorName == name && m_values.contractorLogo == logo)
        return;
    m_values.contractorName = name;
    m_values.contractorLogo = logo;
    m_changed = true;
}

void Settings::setTesterAddress(const std::string& address)
{
    m_values.testerAddress = address;
    m_changed = true;
}

void Settings::setWindowPlacement(const WindowPlacement& placement)
{
    // With no placement stored yet the comparison is false, so the first one counts as a change.
    if (m_values.window == placement)
        return;
    m_values.window = placement;
    m_changed = true;
}

SettingsValues Settings::values() const
{
    // Starts from the copy to carry over texts without a setter, such as lastSavePath.
    SettingsValues values = m_values;
    values.language = m_language == Language::Russian ? "Russian" : "English";
    values.fourPairs = m_fourPairs;
    values.standard = m_standard;
    return values;
}

} // namespace kv
