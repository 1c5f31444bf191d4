#pragma once
// The user's settings during a run: read once at start, changed by the commands, written at close
// only when a command changed one. Each setter of a command's setting marks the settings changed,
// also when it sets the value they already hold; what start-up corrects does not count as a change.

#include "model/Evaluation.h"
#include "settings/SettingsFile.h"
#include "texts/TextTables.h"

#include <optional>
#include <string>

namespace kv {

class Settings
{
public:
    // The settings the file held (the defaults when it held none). A language other than exactly
    // "Russian" is English; the standard is in range already.
    explicit Settings(const SettingsValues& stored = {});

    // The interface language.
    Language language() const { return m_language; }
    void setLanguage(Language language);

    // The standard by its index, 0 to 7; the standard itself is derived from it.
    int standardIndex() const { return m_standard; }
    const CablingStandard& standard() const { return standardAt(m_standard); }
    // An index outside 0 to 7 chooses standard 0.
    void setStandardIndex(int index);

    // 4-pair cable, or 2-pair cable.
    bool fourPairs() const { return m_fourPairs; }
    void setFourPairs(bool fourPairs);

    // What every report is judged against now: the standard, the pair count, the rule and an open job's
    // link type.
    Evaluation evaluation() const
    {
        return Evaluation{&standard(), m_fourPairs, strictRule() ? VerdictRule::Strict : VerdictRule::Tester,
                          m_link};
    }
    // The open job's link type, kept for this run only; none without a job.
    void setLink(std::optional<LinkType> link) { m_link = link; }

    // Whether the strict rule decides the verdicts shown rather than the tester's (key StrictRule).
    bool strictRule() const { return m_values.strictRule; }
    void setStrictRule(bool strict);

    // The contractor the certificate names in its header, as its bytes: a name and the path of a logo
    // (empty: the maker's).
    const std::string& contractorName() const { return m_values.contractorName; }
    const std::string& contractorLogo() const { return m_values.contractorLogo; }
    // A change only when one of them differs from what the settings hold.
    void setContractor(const std::string& name, const std::string& logo);

    // The folder of the last Open, as the file keeps it ("%USERPROFILE%" for the home folder).
    const std::string& lastOpenPath() const { return m_values.lastOpenPath; }
    void setLastOpenPath(const std::string& folder);

    // The tester's address, exactly as typed.
    const std::string& testerAddress() const { return m_values.testerAddress; }
    void setTesterAddress(const std::string& address);

    // Whether the certificate is printed on Letter paper rather than A4 (key Paper, "Letter").
    bool letterPaper() const { return m_values.paper == "Letter"; }
    // A change only when it differs from what the settings hold.
    void setLetterPaper(bool letter);

    // Whether the picture pages show the detailed plots rather than the tester's pictures.
    bool detailedPlots() const { return m_values.detailedPlots; }
    void setDetailedPlots(bool detailed);

    // Where the window was when it last closed; none before the first close that kept it.
    const std::optional<WindowPlacement>& windowPlacement() const { return m_values.window; }
    // Keeps where the window is now; a change only when it differs from what the settings hold.
    void setWindowPlacement(const WindowPlacement& placement);

    // Whether a command changed a setting since start.
    bool changed() const { return m_changed; }
    // The values to write, the language as "English" or "Russian", and the window's placement.
    SettingsValues values() const;

private:
    SettingsValues m_values; // the texts, kept as their bytes
    Language m_language;
    int m_standard;
    bool m_fourPairs;
    std::optional<LinkType> m_link; // the open job's; none without one
    bool m_changed = false;
};

} // namespace kv
