#include "params/smart/wizard_pages/smart_colour_page.h"

#include "model/settings/language_table.h"
#include "params/smart/smart_grid.h"
#include "params/smart/smart_settings.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CSmartColourPage::CSmartColourPage(SmartWizardAccess& wizard)
    : SmartDisplayStatePage(wizard, 4)
{
    const int colorType = m_record.colorType;
    const std::vector<SmartColourEntry> entries = ColourChannelEntries(colorType);
    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_autoSwitch, 0, 0, 1, 2);
    grid->addWidget(m_listLabel, 1, 1);
    for (int state = 0; state < 4; ++state) {
        CSmartColorComboBox*& list = m_lists[size_t(state)];
        list = new CSmartColorComboBox(m_group);
        for (const SmartColourEntry& entry : entries)
            list->addColorItem(QString(), entry.swatch, entry.channel);
        list->setCurrentIndex(ColourEntryOf(entries, m_record.channelOrder[state]));
        const bool shown = state < VisibleColourStates(colorType);
        list->setVisible(shown);
        m_radios[size_t(state)]->setVisible(shown);
        grid->addWidget(m_radios[size_t(state)], state + 2, 0);
        grid->addWidget(list, state + 2, 1);
    }
    auto* content = new QVBoxLayout;
    content->addWidget(m_group);
    addButtons(content, true);

    m_autoSwitch->setChecked(m_record.colorAutoSwitch != 0);
    showState(0);
    startAutoSwitch(m_autoSwitch->isChecked() && ColourAutoSwitches(colorType));
    sendState();
    startLabelling();
}

void CSmartColourPage::relabel()
{
    static constexpr const char16_t* kStateKeys[4] = {u"StateA", u"StateB", u"StateC", u"StateD"};
    m_wizard.wizardWindow().setWindowTitle(languageText(u"ColorChannelSet"));
    m_group->setTitle(languageText(u"DisplayState"));
    m_autoSwitch->setText(languageText(u"AutoSwitching"));
    m_listLabel->setText(languageText(u"ColorChannel"));
    for (int state = 0; state < 4; ++state)
        m_radios[size_t(state)]->setText(languageText(kStateKeys[state]));
    m_prev->setText(languageText(u"Prev"));
    m_next->setText(languageText(u"Next"));
}

int CSmartColourPage::nextState(int state) const
{
    return NextColourState(state, m_record.colorType);
}

void CSmartColourPage::sendState()
{
    send(ColourStateCommand(m_state));
}

void CSmartColourPage::OnNext()
{
    stopAutoSwitch();
    std::array<int, 4> picks{};
    for (int state = 0; state < 4; ++state) {
        const CSmartColorComboBox* list = m_lists[size_t(state)];
        picks[size_t(state)] = list->currentIndex() < 0 ? -1 : list->currentData().toInt();
    }
    follow(CommitColourChannels(m_record, m_autoSwitch->isChecked(), picks));
}

void CSmartColourPage::OnPrev()
{
    stopAutoSwitch();
    follow(ColourChannelsPrev());
}
