#include "params/smart/wizard_pages/smart_row_count_page.h"

#include "model/settings/language_table.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SmartRowCountPage::SmartRowCountPage(SmartWizardAccess& wizard, QWidget* field,
                                     SmartRowCountTexts texts)
    : SmartWizardPage(wizard)
    , m_texts(texts)
{
    m_group = new QGroupBox(this);
    m_label = new QLabel(m_group);
    m_tips = new QLabel(m_group);
    m_tips->setWordWrap(true);
    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(field, 0, 1);
    grid->addWidget(m_tips, 1, 0, 1, 2);
    auto* content = new QVBoxLayout;
    content->addWidget(m_group);
    addButtons(content, true);
    startLabelling();
}

void SmartRowCountPage::relabel()
{
    m_wizard.wizardWindow().setWindowTitle(languageText(m_texts.titleKey));
    m_group->setTitle(languageText(u"DisplayState"));
    m_label->setText(languageText(m_texts.labelKey));
    m_tips->setText(languageText(m_texts.tipsKey));
    m_prev->setText(languageText(u"Prev"));
    m_next->setText(languageText(u"Next"));
}
