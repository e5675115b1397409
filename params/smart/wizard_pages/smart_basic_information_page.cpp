#include "params/smart/wizard_pages/smart_basic_information_page.h"

#include "model/settings/language_table.h"
#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_settings.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The width field takes two digits.
constexpr int kWidthDigits = 2;

UnitStepEdit* makeNumberEdit(QWidget* parent, int digits)
{
    auto* edit = new UnitStepEdit(parent);
    if (auto* text = edit->findChild<QLineEdit*>())
        text->setMaxLength(digits);
    return edit;
}

} // namespace

CSmartBasicInformationPage::CSmartBasicInformationPage(SmartWizardAccess& wizard)
    : SmartWizardPage(wizard)
{
    m_nameGroup = new QGroupBox(this);
    m_name = new QLineEdit(m_nameGroup);
    (new QVBoxLayout(m_nameGroup))->addWidget(m_name);
    m_sizeGroup = new QGroupBox(this);
    m_widthLabel = new QLabel(m_sizeGroup);
    m_width = makeNumberEdit(m_sizeGroup, kWidthDigits);
    m_tips = new QLabel(m_sizeGroup);
    m_tips->setWordWrap(true);
    auto* size = new QGridLayout(m_sizeGroup);
    size->addWidget(m_widthLabel, 0, 0);
    size->addWidget(m_width, 0, 1);
    size->addWidget(m_tips, 1, 0, 1, 2);
    auto* content = new QVBoxLayout;
    content->addWidget(m_nameGroup);
    content->addWidget(m_sizeGroup);
    QHBoxLayout* buttons = addButtons(content, false);
    m_cancel = makeWizardButton(this);
    buttons->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, &wizard.wizardWindow(), &QDialog::reject);

    m_width->setNumber(m_record.moduleWidth);
    m_width->onStep = [this](int steps) { OnWidthStep(steps > 0); };
    m_width->onCommit = [this] { OnWidthTyped(); };
    send(SmartEnteringCommands());
    m_name->setText(m_record.settingsName);
    startLabelling();
}

void CSmartBasicInformationPage::relabel()
{
    m_wizard.wizardWindow().setWindowTitle(languageText(u"BasicInfoSet"));
    m_nameGroup->setTitle(languageText(u"SmartSettingName"));
    m_sizeGroup->setTitle(languageText(u"UnitBoardInfo"));
    m_widthLabel->setText(languageText(u"UnitBoardWidth"));
    m_tips->setText(languageText(u"UnitBoardTips"));
    m_next->setText(languageText(u"Next"));
    m_cancel->setText(languageText(u"Cancel"));
}

void CSmartBasicInformationPage::OnWidthStep(bool up)
{
    m_width->setNumber(SteppedSmartNumber(m_width->number(), up, kSmartWidthRule));
}

void CSmartBasicInformationPage::OnWidthTyped()
{
    m_width->setNumber(CorrectedSmartNumber(m_width->number(), kSmartWidthRule));
}

void CSmartBasicInformationPage::OnNext()
{
    follow(CommitBasicInformation(m_record, m_name->text(), m_width->number()));
}
