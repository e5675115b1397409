#pragma once

// The screen parameter wizard's plan: which page each step shows and which titles the tabs carry
// for a screen type and a controller model, and the rules Finish applies before a screen takes
// the wizard's parameters. No widgets: the wizard, lxtool and the tests share these.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class CScreen;
struct ScreenInfo;
struct SmartDeviceEntry;

enum class WizardPage { Module, Basic, SmartBasic, Cross, Advanced, ReadBack, SmartSettings, None };

// The steps a tab can select.
constexpr int kWizardSteps = 5;

// "module", "basic", "smart-basic", "cross", "advanced", "read-back", "smart-settings", "none".
QString wizardPageName(WizardPage page);

// The page of `step` for a normal (0) or cross-shaped (1) screen whose model takes Smart
// settings or not; a step past the screen's tabs shows none. Any other screen type is planned as
// a normal screen.
WizardPage PageOfStep(int screenType, bool smart, int step);

// The read-back tab's title joins two texts in the language's words; this stands for it.
inline constexpr char16_t kReadBackTitleKey[] = u"ReadBack2+ExportImport";
// The title keys of the tabs; none for a screen type other than 0 or 1, whose tabs stay as they
// are.
std::optional<QStringList> TabTitleKeys(int screenType, bool smart);
// The text a tab shows for a title key.
QString TabTitleText(const QString& key);

// The medium a screen keeps on Finish: a chosen medium the model cannot use is dropped (serial
// needs the serial bit, relay and Ethernet the Ethernet bit, Wi-Fi the Wi-Fi bit; the USB disk and
// any other value are kept), and an unset one is taken from the model (mediumFromMediaFlags).
int FitMediumToModel(int medium, std::uint8_t mediaFlags);

// The parameters a new screen of `screenType` starts the wizard with: the last configuration
// when it was a screen of that type, else the defaults with the last configuration's controller
// model; the screen type is `screenType` in every case.
ScreenInfo NewScreenParameters(const std::optional<ScreenInfo>& last, int screenType);

// Finish's medium and controller: the medium fitted to the model, and a screen not bound to a
// controller bound to `portOfModel` (the port of a found controller of its model, -1 for none).
void FinishMediumAndDevice(ScreenInfo& params, int portOfModel);

// The controller the Smart settings chose (`deviceId`, `deviceMedium`: 0 serial port, another
// value the network, -1 none) among the `found` ones, compared as the Smart sends compare them;
// null when none is chosen, it is no longer found, or it has no address to be reached at.
const SmartDeviceEntry* ChosenSmartController(const std::vector<SmartDeviceEntry>& found,
                                              const QString& deviceId, int deviceMedium);

// Finish on a new screen: the medium is the first its model offers, whatever was chosen, and a
// screen not bound to a controller is bound to `portOfModel`. When the wizard talked to a
// controller (`reached`, the one the Smart settings chose), the screen is sent where that
// controller was found instead: on its serial port, or over the network at its address.
void PrepareNewScreen(ScreenInfo& params, int portOfModel,
                      const SmartDeviceEntry* reached = nullptr);

// Finish on an existing screen: the screen takes the parameters, each of its areas the screen's
// size, colours and background flag, and its pictures are drawn afresh.
void ApplyParamsToScreen(CScreen& screen, const ScreenInfo& params);
