#include "params/smart/wizard_pages/smart_polarity_page.h"

#include "model/settings/language_table.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SmartPolarityPage::SmartPolarityPage(SmartWizardAccess& wizard,
                                     const std::vector<SmartListEntry>& entries, int initialEntry,
                                     const char16_t* titleKey,
                                     const std::array<const char16_t*, 2>& letters)
    : SmartDisplayStatePage(wizard, 2)
    , m_entries(entries)
    , m_titleKey(titleKey)
{
    m_picks = new QComboBox(m_group);
    for (const SmartListEntry& entry : entries)
        m_picks->addItem(QString(), entry.data);
    m_picks->setCurrentIndex(initialEntry);
    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_autoSwitch, 0, 0, 1, 2);
    for (int state = 0; state < 2; ++state) {
        const char16_t* letter = letters[size_t(state)];
        m_radios[size_t(state)]->setText(QString::fromUtf16(letter));
        // "A" stands left of "B" on every page, whichever state each shows.
        grid->addWidget(m_radios[size_t(state)], 1, letter[0] == u'A' ? 0 : 1);
    }
    grid->addWidget(m_listLabel, 2, 0);
    grid->addWidget(m_picks, 2, 1);
    auto* content = new QVBoxLayout;
    content->addWidget(m_group);
    addButtons(content, true);
}

void SmartPolarityPage::relabel()
{
    m_wizard.wizardWindow().setWindowTitle(languageText(m_titleKey));
    for (size_t index = 0; index < m_entries.size(); ++index)
        m_picks->setItemText(int(index), languageText(m_entries[index].key));
    m_group->setTitle(languageText(u"DisplayState"));
    m_autoSwitch->setText(languageText(u"AutoSwitching"));
    m_listLabel->setText(languageText(u"DisplayState"));
    m_prev->setText(languageText(u"Prev"));
    m_next->setText(languageText(u"Next"));
}
