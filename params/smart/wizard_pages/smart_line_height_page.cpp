#include "params/smart/wizard_pages/smart_line_height_page.h"

#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_settings.h"

CSmartLineHeightPage::CSmartLineHeightPage(SmartWizardAccess& wizard)
    : SmartRowCountPage(wizard, new UnitStepEdit, {u"ConfirmRGBwidth", u"LightRows", u"SmartTips"})
{
    m_rows = findChild<UnitStepEdit*>();
    m_rows->setNumber(m_record.moduleHeight);
    m_rows->onStep = [this](int steps) { OnRowsStep(steps > 0); };
}

void CSmartLineHeightPage::OnRowsStep(bool up)
{
    m_rows->setNumber(SteppedSmartNumber(m_rows->number(), up, kSmartRowsRule));
}

void CSmartLineHeightPage::OnNext()
{
    follow(CommitLineHeight(m_record, m_rows->number()));
}

void CSmartLineHeightPage::OnPrev()
{
    follow(LineHeightPrev(m_record));
}
