// The screen parameter wizard's plan and the block its send button hands to the controller.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/screen_fields.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "params/wizard/screen_param_block.h"
#include "params/wizard/wizard_plan.h"

namespace {

constexpr int kLastScreenType = 1;
constexpr int kLargestMedium = 4;

} // namespace

LXTOOL_COMMAND(printScreenParamBlock, "screen-param-block", "[FIELD=VALUE ...]", "",
               "the screen parameter block of the default parameters with those fields set")
{
    ScreenInfo params;
    if (!setScreenFields(params, arguments))
        return 2;
    lxtool::out() << BuildScreenParamBlock(params).toHex() << '\n';
    return 0;
}

LXTOOL_COMMAND(printWizardPlan, "wizard-plan",
               "--card-type T --screen-type 0|1 [--medium M] [--new]", "",
               "the wizard's tabs and the page of each step, and the medium Finish leaves")
{
    QStringList options = arguments;
    const bool newScreen = options.removeAll(QStringLiteral("--new")) > 0;
    const auto parsed =
        lxtool::parseArguments(options, {QStringLiteral("card-type"), QStringLiteral("screen-type"),
                                         QStringLiteral("medium")});
    if (!parsed || !parsed->positional.isEmpty())
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("wizard-plan")));
    const auto cardType = lxtool::numberOption(*parsed, QStringLiteral("card-type"), 0, 255);
    const auto screenType =
        lxtool::numberOption(*parsed, QStringLiteral("screen-type"), 0, kLastScreenType);
    const auto medium = lxtool::numberOption(*parsed, QStringLiteral("medium"), kMediumUnset,
                                             kLargestMedium, kMediumUnset);
    if (!cardType || !screenType || !medium)
        return 2;
    const bool smart = GetCardTypeEntry(int(*cardType)).smart;
    lxtool::out() << "tabs " << TabTitleKeys(int(*screenType), smart).value().join(u' ') << '\n';
    for (int step = 0; step < kWizardSteps; ++step)
        lxtool::out() << "step " << step << ' '
                      << wizardPageName(PageOfStep(int(*screenType), smart, step)) << '\n';
    ScreenInfo params;
    params.cardType = int(*cardType);
    params.screenType = int(*screenType);
    params.communicationType = int(*medium);
    FinishMediumAndDevice(params, -1);
    if (newScreen)
        PrepareNewScreen(params, -1);
    lxtool::out() << "medium " << params.communicationType << '\n';
    return 0;
}
