#include "params/smart/wizard_pages/smart_wizard_page.h"

#include "controls/user_prompts.h"
#include "model/settings/language_table.h"
#include "params/params_host.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SmartWizardPage::SmartWizardPage(SmartWizardAccess& wizard)
    : QWidget(&wizard.wizardWindow())
    , MessageWindow(this)
    , m_wizard(wizard)
    , m_record(wizard.record())
{}

QPushButton* SmartWizardPage::makeWizardButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    // Enter in a field does not press a button of the page.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* SmartWizardPage::addButtons(QLayout* content, bool withPrev)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    if (withPrev) {
        m_prev = makeWizardButton(this);
        row->addWidget(m_prev);
        connect(m_prev, &QPushButton::clicked, this, [this] { OnPrev(); });
    }
    m_next = makeWizardButton(this);
    row->addWidget(m_next);
    connect(m_next, &QPushButton::clicked, this, [this] { OnNext(); });
    layout->addLayout(row);
    return row;
}

void SmartWizardPage::startLabelling()
{
    relabel();
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { relabel(); });
}

void SmartWizardPage::send(const QByteArray& batch)
{
    m_wizard.send(batch);
}

void SmartWizardPage::follow(const SmartStepOutcome& outcome)
{
    for (const QByteArray& batch : outcome.batches)
        send(batch);
    if (!outcome.leaves) {
        if (!outcome.refusalKey.isEmpty())
            m_wizard.host().prompts().Tell(this, outcome.refusalKey, outcome.refusalDetail);
        return;
    }
    m_wizard.open(outcome.next);
}
