#include "params/wizard/wizard_plan.h"

#include "model/area/region.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/params_host.h"

#include <array>

namespace {

using enum WizardPage;
using StepRow = std::array<WizardPage, kWizardSteps>;

// Rows by screen type (normal, cross) and by whether the model takes Smart settings.
constexpr StepRow kNormalSteps = {Module, Basic, Advanced, ReadBack, None};
constexpr StepRow kNormalSmartSteps = {Module, SmartBasic, SmartSettings, None, None};
constexpr StepRow kCrossSteps = {Module, Basic, Cross, Advanced, ReadBack};
constexpr StepRow kCrossSmartSteps = {Module, SmartBasic, Cross, SmartSettings, None};

const StepRow& stepsOf(int screenType, bool smart)
{
    if (screenType == 1)
        return smart ? kCrossSmartSteps : kCrossSteps;
    return smart ? kNormalSmartSteps : kNormalSteps;
}

QString titleKeyOf(WizardPage page)
{
    switch (page) {
    case Module:
        return languageKey(u"ModuleSelect");
    case Basic:
    case SmartBasic:
        return languageKey(u"BasicSetting");
    case Cross:
        return languageKey(u"CrossScreenSetting");
    case Advanced:
        return languageKey(u"AdvancedSetting");
    case ReadBack:
        return QString::fromUtf16(kReadBackTitleKey);
    case SmartSettings:
        return languageKey(u"SmartSetting");
    case None:
        break;
    }
    return {};
}

} // namespace

QString wizardPageName(WizardPage page)
{
    static const QString names[] = {
        QStringLiteral("module"),         QStringLiteral("basic"),    QStringLiteral("smart-basic"),
        QStringLiteral("cross"),          QStringLiteral("advanced"), QStringLiteral("read-back"),
        QStringLiteral("smart-settings"), QStringLiteral("none"),
    };
    return names[int(page)];
}

WizardPage PageOfStep(int screenType, bool smart, int step)
{
    if (step < 0 || step >= kWizardSteps)
        return None;
    return stepsOf(screenType, smart)[size_t(step)];
}

std::optional<QStringList> TabTitleKeys(int screenType, bool smart)
{
    if (screenType != 0 && screenType != 1)
        return std::nullopt;
    QStringList keys;
    for (WizardPage page : stepsOf(screenType, smart)) {
        if (page != None)
            keys.append(titleKeyOf(page));
    }
    return keys;
}

QString TabTitleText(const QString& key)
{
    if (key == QStringView(kReadBackTitleKey))
        return languageText(u"ReadBackAndExportImport")
            .arg(languageText(u"ReadBack2"), languageText(u"ExportImport"));
    return languageText(key);
}

int FitMediumToModel(int medium, std::uint8_t mediaFlags)
{
    const auto offers = [mediaFlags](std::uint8_t bit) { return (mediaFlags & bit) != 0; };
    switch (medium) {
    case kMediumSerial:
        medium = offers(kMediaSerial) ? medium : kMediumUnset;
        break;
    case kMediumRelay:
    case kMediumEthernet:
        medium = offers(kMediaEthernet) ? medium : kMediumUnset;
        break;
    case kMediumWifi:
        medium = offers(kMediaWifi) ? medium : kMediumUnset;
        break;
    default:
        break;
    }
    return medium == kMediumUnset ? mediumFromMediaFlags(mediaFlags) : medium;
}

ScreenInfo NewScreenParameters(const std::optional<ScreenInfo>& last, int screenType)
{
    ScreenInfo params;
    if (last && last->screenType == screenType) {
        params = *last;
    } else if (last) {
        // The sizes of the other screen type do not fit this one, but the controller model chosen
        // last does.
        params.cardType = last->cardType;
        params.programMemory = last->programMemory;
    }
    params.screenType = screenType;
    return params;
}

void FinishMediumAndDevice(ScreenInfo& params, int portOfModel)
{
    params.communicationType =
        FitMediumToModel(params.communicationType, GetCardTypeFlag(params.cardType));
    if (params.serialDeviceId == -1)
        params.serialDeviceId = portOfModel;
}

const SmartDeviceEntry* ChosenSmartController(const std::vector<SmartDeviceEntry>& found,
                                              const QString& deviceId, int deviceMedium)
{
    if (deviceMedium == -1 || deviceId.compare(u"ID", Qt::CaseInsensitive) == 0)
        return nullptr;
    const bool serial = deviceMedium == 0;
    for (const SmartDeviceEntry& controller : found) {
        if ((controller.medium == 0) != serial ||
            controller.identifier.compare(deviceId, Qt::CaseInsensitive) != 0)
            continue;
        return serial || !controller.address.isEmpty() ? &controller : nullptr;
    }
    return nullptr;
}

void PrepareNewScreen(ScreenInfo& params, int portOfModel, const SmartDeviceEntry* reached)
{
    params.communicationType = mediumFromMediaFlags(GetCardTypeFlag(params.cardType));
    if (params.serialDeviceId == -1)
        params.serialDeviceId = portOfModel;
    if (!reached)
        return;
    if (reached->medium == 0) {
        params.communicationType = kMediumSerial;
        params.serialDeviceId = reached->port;
    } else {
        // The Smart sends reach a network controller at its address: so does the screen.
        params.communicationType = kMediumRelay;
        params.controllerAddress = reached->address;
    }
}

void ApplyParamsToScreen(CScreen& screen, const ScreenInfo& params)
{
    static_cast<ScreenInfo&>(screen) = params;
    for (const auto& program : screen.programs()) {
        for (const auto& area : program->areas()) {
            RegionDisplayInfo& display = area->display();
            display.nColorType = screen.color;
            display.nScreenWidth = screen.width;
            display.nScreenHeight = screen.height;
            display.m_bUseBG = screen.backgroundImageAllowed;
            area->SetKeepBitmap(false);
        }
    }
    screen.DropPreviewBitmap();
}
