#include "params/wizard/wizard_buttons.h"

#include "model/settings/language_table.h"
#include "params/wizard/param_wizard_access.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton* addButton(QHBoxLayout* row, QWidget* page, bool wanted)
{
    if (!wanted)
        return nullptr;
    auto* button = new QPushButton(page);
    // Enter inside a page does nothing: no button is the default one.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

WizardButtons makeWizardButtons(ParamWizardAccess& wizard, QWidget* page, unsigned which)
{
    WizardButtons buttons;
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch(1);
    buttons.prev = addButton(buttons.row, page, which & kPrevButton);
    buttons.next = addButton(buttons.row, page, which & kNextButton);
    buttons.finish = addButton(buttons.row, page, which & kFinishButton);
    if (buttons.prev)
        QObject::connect(buttons.prev, &QPushButton::clicked, page, [&wizard] { wizard.OnPrev(); });
    if (buttons.next)
        QObject::connect(buttons.next, &QPushButton::clicked, page, [&wizard] { wizard.OnNext(); });
    if (buttons.finish)
        QObject::connect(buttons.finish, &QPushButton::clicked, page,
                         [&wizard] { wizard.Finish(); });
    relabelWizardButtons(buttons);
    return buttons;
}

void relabelWizardButtons(const WizardButtons& buttons)
{
    if (buttons.prev)
        buttons.prev->setText(languageText(u"Prev"));
    if (buttons.next)
        buttons.next->setText(languageText(u"Next"));
    if (buttons.finish)
        buttons.finish->setText(languageText(u"Finish"));
}
