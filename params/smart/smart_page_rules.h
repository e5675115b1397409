#pragma once

// The rules of the Smart module wizard's six pages, without their windows: what each page shows
// first, the live commands each step sends, how its arrows and its auto-switch timer step, and
// what its Next stores in the Smart settings record and where it leads. The pages
// (wizard_pages/) show these and send the batches; lxtool and the tests drive them alone.
//
// The wizard starts the controller's live Smart mode when its first page opens and ends it when
// the wizard ends, once for every time that page was opened. While it runs the controller shows
// test states on the module so that the user can tell by looking which polarity, colour order,
// height and scan the module needs.
//
// A batch is the 7-byte commands of one step (smart_commands.h) in sending order; it goes out in
// one packet, and only to a chosen controller (SmartDeviceChosen).

#include <QByteArray>
#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class CSmartSettings;

enum class SmartWizardStep {
    BasicInformation,
    DataPolarity,
    OutputEnable,
    Colour,
    LineHeight,
    ScanType,
    Tracing, // the tracing-point dialog, which ends the wizard
};

// The display states step every 1500 ms while "AutoSwitching" is ticked.
constexpr int kSmartAutoSwitch_ms = 1500;
constexpr int kSmartAutoSwitchTimer = 1;

// One live command of a batch.
struct SmartCommand
{
    std::uint8_t code;
    std::uint32_t value;
};
// The commands' 7-byte forms in order, as one batch.
QByteArray SmartBatch(std::initializer_list<SmartCommand> commands);

// Whether the record names a controller: "ID" (any case) is the device list's entry for none.
bool SmartDeviceChosen(const CSmartSettings& record);

// What a page's Next or Prev does: the batches to send in order, then either the page it leads
// to, or a refusal (the page stays; `refusalKey` is shown when not empty).
struct SmartStepOutcome
{
    bool leaves = true;
    SmartWizardStep next = SmartWizardStep::BasicInformation;
    QString refusalKey;
    QString refusalDetail; // a line below the refusal's text
    std::vector<QByteArray> batches;
};

// An entry of a page's drop-down list: its text's language key and its value.
struct SmartListEntry
{
    const char16_t* key;
    int data;
};

// A number field stepped by arrows or typed, held to [minimum, maximum].
struct SmartNumberRule
{
    int minimum;
    int maximum;
    int fallback; // what a value outside the range becomes
};
inline constexpr SmartNumberRule kSmartWidthRule{1, 64, 16};
inline constexpr SmartNumberRule kSmartRowsRule{1, 32, 1};

// An arrow step: up adds 1 and down takes 1 when the result stays in range; a value that is then
// outside the range becomes the fallback.
int SteppedSmartNumber(int value, bool up, const SmartNumberRule& rule);
// A typed value when the field is left: outside the range it becomes the fallback.
int CorrectedSmartNumber(int value, const SmartNumberRule& rule);

// The module geometry of command 0E: height, width, height, width in sending order.
std::uint32_t SmartGeometry(int height, int width);

// Basic information page.
// Opening starts the live mode; ending the wizard leaves it, once per opening.
QByteArray SmartEnteringCommands();
QByteArray SmartLeavingCommands();
// Next: the name is stored even when empty, which is refused ("InputSmartSettingName"); a width
// outside 1..64 is refused ("SmartNumberRange"). Then the width, and 16 = colour type and the
// geometry with the height 16.
SmartStepOutcome CommitBasicInformation(CSmartSettings& record, const QString& name, int width);

// Data polarity page: two states, A (0) and B (1).
const std::vector<SmartListEntry>& DataPolarityEntries();
// The entry shown first for the stored polarity: "PleaseSelect" while none is stored.
int InitialDataPolarityEntry(const CSmartSettings& record);
QByteArray DataPolarityOpeningCommands(int state);
QByteArray DataPolarityStateCommand(int state);
// The auto-switch step of the two-state pages: 0 -> 1, anything else -> 0.
int NextTwoState(int state);
// Next with the list's selection (-1 none): the auto-switch flag is stored; without a controller
// the pick is neither asked for nor stored; entry 0 or none is refused ("SelectDataPolarity").
SmartStepOutcome CommitDataPolarity(CSmartSettings& record, bool autoSwitch, int selection);

// OE polarity page: the radio buttons read B (state 0) and A (state 1); it opens on A.
constexpr int kOEOpeningState = 1;
const std::vector<SmartListEntry>& OEPolarityEntries();
int InitialOEPolarityEntry(const CSmartSettings& record);
QByteArray OEStateCommand(int state);
// Next: as the data polarity page ("SelectOEPolarity"), sending the pick's commands; a
// single-colour module skips the colour page, and with a controller every state shows red.
SmartStepOutcome CommitOEPolarity(CSmartSettings& record, bool autoSwitch, int selection);

// Colour channel page: up to four states A..D, one colour list each.
struct SmartColourEntry
{
    QColor swatch;
    int channel; // 1 red, 2 green, 3 blue, 0 none
};
// The entries every list holds for the colour type: red; green for double and full colour; blue
// and none for full colour.
std::vector<SmartColourEntry> ColourChannelEntries(int colorType);
// How many states (and lists) the colour type shows: 4, 2, or 1.
int VisibleColourStates(int colorType);
// The entry whose channel is `channel` (the last such); -1 for none.
int ColourEntryOf(const std::vector<SmartColourEntry>& entries, int channel);
bool ColourAutoSwitches(int colorType);
int NextColourState(int state, int colorType);
QByteArray ColourStateCommand(int state);
// The channel byte of the picks (channel codes, -1 for none): double and single colour repeat A
// and B in C and D.
std::uint8_t ColourChannelByte(int colorType, const std::array<int, 4>& picks);
// Next: a visible list without a pick is refused ("SelectColorChannel"); the hidden lists store
// 0xFF.
SmartStepOutcome CommitColourChannels(CSmartSettings& record, bool autoSwitch,
                                      const std::array<int, 4>& picks);
// Prev: shows all states again and undoes what "Unchanged" on the OE page sent.
SmartStepOutcome ColourChannelsPrev();

// Line height page.
// Next: rows outside 1..32 are refused ("SmartNumberRange"); sends the geometry and 20 = 1.
SmartStepOutcome CommitLineHeight(CSmartSettings& record, int rows);
// Prev: to the colour page, or to the OE page on a single-colour module.
SmartStepOutcome LineHeightPrev(const CSmartSettings& record);

// Scan type page: how many rows are lit at once.
const std::vector<int>& ScanTypeEntries();
// The entry of the stored count; -1 when it is none of them.
int InitialScanTypeEntry(const CSmartSettings& record);
// Next with the picked count (-1 none, refused silently): the scan height / count (0 when the
// count exceeds the height) is sent, then the tracing dialog opens.
SmartStepOutcome CommitScanType(CSmartSettings& record, int litRows);
SmartStepOutcome ScanTypePrev();
