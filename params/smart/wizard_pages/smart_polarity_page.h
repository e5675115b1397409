#pragma once

// A display-state page with two states, named by letters on the module, and one list of picks.

#include "params/smart/wizard_pages/smart_display_state_page.h"

#include <array>
#include <vector>

class QComboBox;

class SmartPolarityPage : public SmartDisplayStatePage
{
public:
    QComboBox* picks() const { return m_picks; }

protected:
    // `letters` name states 0 and 1; they read the same in every language.
    SmartPolarityPage(SmartWizardAccess& wizard, const std::vector<SmartListEntry>& entries,
                      int initialEntry, const char16_t* titleKey,
                      const std::array<const char16_t*, 2>& letters);

    int nextState(int state) const override { return NextTwoState(state); }

    QComboBox* m_picks = nullptr;

private:
    void relabel() override;

    const std::vector<SmartListEntry>& m_entries;
    const char16_t* m_titleKey;
};
