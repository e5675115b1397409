#include "params/smart/smart_page_rules.h"

#include "params/smart/smart_commands.h"
#include "params/smart/smart_settings.h"

namespace {

// The command codes the pages send.
enum SmartCode : std::uint8_t {
    kLiveMode = 0x01,
    kLiveEnd = 0x02,
    kScan = 0x04,
    kOeEnable = 0x05,
    kDataPolarity = 0x06,
    kOePolarity = 0x07,
    kChannels = 0x08,
    kChannelMask = 0x0D,
    kGeometry = 0x0E,
    kTracingPoint = 0x0F,
    kColourType = 0x16,
    kSwitch1F = 0x1F,
    kSwitch20 = 0x20,
    kSwitch21 = 0x21,
};

// All four display states.
constexpr std::uint32_t kAllStates = 15;
// The height the first page sends before the line height page has found it.
constexpr int kFirstGeometryHeight = 16;
constexpr int kSingleColour = 2;
constexpr std::uint8_t kRedChannel = 1;

SmartStepOutcome refused(QString key = {})
{
    SmartStepOutcome outcome;
    outcome.leaves = false;
    outcome.refusalKey = std::move(key);
    return outcome;
}

SmartStepOutcome refusedOutOfRange(const SmartNumberRule& rule)
{
    SmartStepOutcome outcome = refused(QStringLiteral("SmartNumberRange"));
    outcome.refusalDetail = QStringLiteral("%1 - %2").arg(rule.minimum).arg(rule.maximum);
    return outcome;
}

SmartStepOutcome leadsTo(SmartWizardStep next, std::vector<QByteArray> batches = {})
{
    SmartStepOutcome outcome;
    outcome.next = next;
    outcome.batches = std::move(batches);
    return outcome;
}

bool inRange(int value, const SmartNumberRule& rule)
{
    return value >= rule.minimum && value <= rule.maximum;
}

// The entry of a list whose data is `data`; 0 ("PleaseSelect") for none.
int entryOfData(const std::vector<SmartListEntry>& entries, int data)
{
    for (size_t index = 1; index < entries.size(); ++index)
        if (entries[index].data == data)
            return int(index);
    return 0;
}

// The data of a picked entry; -1 for "PleaseSelect" or no pick.
int pickedData(const std::vector<SmartListEntry>& entries, int selection)
{
    if (selection <= 0 || selection >= int(entries.size()))
        return -1;
    return entries[size_t(selection)].data;
}

} // namespace

QByteArray SmartBatch(std::initializer_list<SmartCommand> commands)
{
    QByteArray batch;
    for (const SmartCommand& command : commands)
        batch += MakeSmartCommand(command.code, command.value);
    return batch;
}

bool SmartDeviceChosen(const CSmartSettings& record)
{
    return record.deviceId.compare(u"ID", Qt::CaseInsensitive) != 0;
}

int SteppedSmartNumber(int value, bool up, const SmartNumberRule& rule)
{
    const int stepped = up ? value + 1 : value - 1;
    if (inRange(stepped, rule))
        value = stepped;
    return CorrectedSmartNumber(value, rule);
}

int CorrectedSmartNumber(int value, const SmartNumberRule& rule)
{
    return inRange(value, rule) ? value : rule.fallback;
}

std::uint32_t SmartGeometry(int height, int width)
{
    // The value goes out least significant byte first.
    const std::uint32_t h = std::uint8_t(height);
    const std::uint32_t w = std::uint8_t(width);
    return h | w << 8 | h << 16 | w << 24;
}

QByteArray SmartEnteringCommands()
{
    return SmartBatch({{kLiveMode, 1},
                       {kScan, 16},
                       {kOeEnable, 1},
                       {kChannelMask, kAllStates},
                       {kSwitch1F, 0},
                       {kSwitch20, 0},
                       {kSwitch21, 0}});
}

QByteArray SmartLeavingCommands()
{
    return SmartBatch(
        {{kSwitch1F, 0}, {kSwitch20, 0}, {kLiveMode, 0}, {kLiveEnd, 1}, {kSwitch21, 0}});
}

SmartStepOutcome CommitBasicInformation(CSmartSettings& record, const QString& name, int width)
{
    record.settingsName = name;
    if (name.isEmpty())
        return refused(QStringLiteral("InputSmartSettingName"));
    if (!inRange(width, kSmartWidthRule))
        return refusedOutOfRange(kSmartWidthRule);
    record.moduleWidth = std::uint16_t(width);
    return leadsTo(SmartWizardStep::DataPolarity,
                   {SmartBatch({{kColourType, record.colorType},
                                {kGeometry, SmartGeometry(kFirstGeometryHeight, width)}})});
}

const std::vector<SmartListEntry>& DataPolarityEntries()
{
    static const std::vector<SmartListEntry> entries = {
        {u"PleaseSelect", -1}, {u"AbrightBoff", 0}, {u"BbrightAoff", 1}};
    return entries;
}

int InitialDataPolarityEntry(const CSmartSettings& record)
{
    return entryOfData(DataPolarityEntries(), record.dataPolarity);
}

QByteArray DataPolarityOpeningCommands(int state)
{
    return SmartBatch({{kSwitch1F, 0}, {kDataPolarity, std::uint32_t(state)}});
}

QByteArray DataPolarityStateCommand(int state)
{
    return SmartBatch({{kDataPolarity, std::uint32_t(state)}});
}

int NextTwoState(int state)
{
    return state == 0 ? 1 : 0;
}

SmartStepOutcome CommitDataPolarity(CSmartSettings& record, bool autoSwitch, int selection)
{
    record.dataPolarityAutoSwitch = autoSwitch ? 1 : 0;
    if (!SmartDeviceChosen(record))
        return leadsTo(SmartWizardStep::OutputEnable);
    const int polarity = pickedData(DataPolarityEntries(), selection);
    if (polarity < 0)
        return refused(QStringLiteral("SelectDataPolarity"));
    record.dataPolarity = std::uint8_t(polarity);
    return leadsTo(SmartWizardStep::OutputEnable, {DataPolarityStateCommand(polarity)});
}

const std::vector<SmartListEntry>& OEPolarityEntries()
{
    static const std::vector<SmartListEntry> entries = {
        {u"PleaseSelect", -1}, {u"ABrighterThanB", 0}, {u"BBrighterThanA", 1}, {u"Unchanged", 2}};
    return entries;
}

int InitialOEPolarityEntry(const CSmartSettings& record)
{
    return entryOfData(OEPolarityEntries(), record.oePolarity);
}

QByteArray OEStateCommand(int state)
{
    return SmartBatch({{kOePolarity, std::uint32_t(state)}});
}

SmartStepOutcome CommitOEPolarity(CSmartSettings& record, bool autoSwitch, int selection)
{
    record.oeAutoSwitch = autoSwitch ? 1 : 0;
    const bool deviceChosen = SmartDeviceChosen(record);
    std::vector<QByteArray> batches;
    if (deviceChosen) {
        const int polarity = pickedData(OEPolarityEntries(), selection);
        if (polarity < 0)
            return refused(QStringLiteral("SelectOEPolarity"));
        record.oePolarity = std::uint8_t(polarity);
        switch (polarity) {
        case 0:
            batches.push_back(SmartBatch({{kOePolarity, 0}, {kOeEnable, 1}}));
            break;
        case 1:
            batches.push_back(SmartBatch({{kOePolarity, 1}, {kOeEnable, 1}}));
            break;
        default:
            batches.push_back(SmartBatch({{kOePolarity, 0}, {kOeEnable, 0}, {kScan, 4}}));
            break;
        }
    }
    if (record.colorType != kSingleColour)
        return leadsTo(SmartWizardStep::Colour, std::move(batches));
    // A single-colour module has no colour order to find: every state shows red.
    if (deviceChosen) {
        batches.push_back(SmartBatch(
            {{kChannelMask, 1}, {kChannels, 0x55}, {kChannelMask, kAllStates}, {kSwitch1F, 1}}));
        record.channelOrder[0] = kRedChannel;
    }
    return leadsTo(SmartWizardStep::LineHeight, std::move(batches));
}

std::vector<SmartColourEntry> ColourChannelEntries(int colorType)
{
    std::vector<SmartColourEntry> entries = {{QColor(255, 0, 0), 1}};
    if (colorType == 0 || colorType == 1)
        entries.push_back({QColor(0, 255, 0), 2});
    if (colorType == 0) {
        entries.push_back({QColor(0, 0, 255), 3});
        entries.push_back({QColor(0, 0, 0), 0});
    }
    return entries;
}

int VisibleColourStates(int colorType)
{
    switch (colorType) {
    case 0:
        return 4;
    case 1:
        return 2;
    default:
        return 1;
    }
}

int ColourEntryOf(const std::vector<SmartColourEntry>& entries, int channel)
{
    int found = -1;
    for (size_t index = 0; index < entries.size(); ++index)
        if (entries[index].channel == channel)
            found = int(index);
    return found;
}

bool ColourAutoSwitches(int colorType)
{
    return colorType == 0 || colorType == 1;
}

int NextColourState(int state, int colorType)
{
    const int next = state + 1;
    return ColourAutoSwitches(colorType) && next < VisibleColourStates(colorType) ? next : 0;
}

QByteArray ColourStateCommand(int state)
{
    return SmartBatch({{kChannelMask, 1u << state}});
}

std::uint8_t ColourChannelByte(int colorType, const std::array<int, 4>& picks)
{
    const auto [a, b, c, d] = picks;
    const int byte = (colorType == 1 || colorType == 2) ? a + 4 * b + 16 * a + 64 * b
                                                        : a + 4 * b + 16 * c + 64 * d;
    return std::uint8_t(byte);
}

SmartStepOutcome CommitColourChannels(CSmartSettings& record, bool autoSwitch,
                                      const std::array<int, 4>& picks)
{
    for (int state = 0; state < VisibleColourStates(record.colorType); ++state)
        if (picks[size_t(state)] < 0)
            return refused(QStringLiteral("SelectColorChannel"));
    const std::uint8_t channels = ColourChannelByte(record.colorType, picks);
    record.colorAutoSwitch = autoSwitch ? 1 : 0;
    for (size_t state = 0; state < picks.size(); ++state)
        record.channelOrder[state] = std::uint8_t(picks[state]);
    return leadsTo(
        SmartWizardStep::LineHeight,
        {SmartBatch({{kChannels, channels}, {kChannelMask, kAllStates}, {kSwitch1F, 1}})});
}

SmartStepOutcome ColourChannelsPrev()
{
    return leadsTo(SmartWizardStep::OutputEnable,
                   {SmartBatch({{kChannelMask, kAllStates}, {kScan, 16}, {kOeEnable, 1}})});
}

SmartStepOutcome CommitLineHeight(CSmartSettings& record, int rows)
{
    if (!inRange(rows, kSmartRowsRule))
        return refusedOutOfRange(kSmartRowsRule);
    const QByteArray batch =
        SmartBatch({{kGeometry, SmartGeometry(rows, record.moduleWidth)}, {kSwitch20, 1}});
    record.moduleHeight = std::uint16_t(rows);
    return leadsTo(SmartWizardStep::ScanType, {batch});
}

SmartStepOutcome LineHeightPrev(const CSmartSettings& record)
{
    return leadsTo(record.colorType != kSingleColour ? SmartWizardStep::Colour
                                                     : SmartWizardStep::OutputEnable,
                   {SmartBatch({{kSwitch1F, 0}})});
}

const std::vector<int>& ScanTypeEntries()
{
    static const std::vector<int> entries = {1, 2, 4, 8, 16};
    return entries;
}

int InitialScanTypeEntry(const CSmartSettings& record)
{
    const std::vector<int>& entries = ScanTypeEntries();
    for (size_t index = 0; index < entries.size(); ++index)
        if (entries[index] == record.litRows)
            return int(index);
    return -1;
}

SmartStepOutcome CommitScanType(CSmartSettings& record, int litRows)
{
    if (litRows <= 0)
        return refused();
    record.litRows = std::uint16_t(litRows);
    const std::uint32_t scan = record.moduleHeight / record.litRows;
    return leadsTo(
        SmartWizardStep::Tracing,
        {SmartBatch(
            {{kSwitch21, 1}, {kScan, scan}, {kSwitch20, 0}, {kSwitch1F, 0}, {kTracingPoint, 0}})});
}

SmartStepOutcome ScanTypePrev()
{
    return leadsTo(SmartWizardStep::LineHeight, {SmartBatch({{kSwitch20, 0}})});
}
