#include "params/smart/smart_tracing.h"

#include "params/smart/smart_commands.h"
#include "params/smart/smart_file_list.h"

namespace {

// Live command codes of tracing.
constexpr std::uint8_t kSwitchA = 0x01;
constexpr std::uint8_t kSwitchB = 0x02;
constexpr std::uint8_t kScanCommand = 0x04;
constexpr std::uint8_t kLightPoint = 0x0F;
constexpr std::uint8_t kPointEntry = 0x10;
constexpr std::uint8_t kSwitchC = 0x1F;
constexpr std::uint8_t kSwitchD = 0x20;
constexpr std::uint8_t kSwitchE = 0x21;
// The scan the controller returns to when tracing ends.
constexpr std::uint32_t kExitScan = 16;

struct SaveAsFilter
{
    const char* filter;
    const char* extension;
};

constexpr SaveAsFilter kSaveAsFilters[] = {
    {"ss(*.ss)", "ss"},
    {"bmp(*.bmp)", "bmp"},
    {"jpg(*.jpg)", "jpg"},
    {"png(*.png)", "png"},
};

} // namespace

SmartTracing::SmartTracing(CSmartSettings& record, SmartTracingHost& host)
    : m_record(record)
    , m_host(host)
{}

bool SmartTracing::geometryAccepted() const
{
    return TracingGeometryAccepted(m_record);
}

void SmartTracing::Start()
{
    // The grid opens empty, so points kept from an earlier run would name cells it does not show.
    m_grid = SmartGridNumbers(m_record.moduleHeight, m_record.moduleWidth);
    m_record.ClearPoints();
    sendCommands({{kLightPoint, 0}});
}

bool SmartTracing::complete() const
{
    return std::int64_t(count()) == ledCount();
}

std::uint32_t SmartTracing::number(int row, int column) const
{
    return insideGrid(row, column) ? std::uint32_t(m_grid.at(row, column)) : 0;
}

bool SmartTracing::insideGrid(int row, int column) const
{
    return row >= 0 && row < m_grid.rows && column >= 1 && column <= m_grid.columns;
}

void SmartTracing::Click(int row, int column)
{
    if (!insideGrid(row, column) || number(row, column) != 0)
        return;
    addPoint(row, column);
    sendCommands({{kLightPoint, count()}});
    if (count() > groupSize() && !completeGroup(row, column))
        return;
    if (complete()) {
        m_host.tell(QStringLiteral("FinishTracingPoint"));
        Finish();
    }
}

void SmartTracing::addPoint(int row, int column)
{
    m_record.AddPoint(row, column);
    m_grid.at(row, column) = std::int32_t(count());
    m_host.showCell(row, column, count());
}

void SmartTracing::removeNewestPoint()
{
    const SmartPoint newest = m_record.GetPoint(count() - 1);
    m_record.RemoveLastPoint();
    if (insideGrid(newest.row, newest.column)) {
        m_grid.at(newest.row, newest.column) = 0;
        m_host.showCell(newest.row, newest.column, 0);
    }
}

// Repeats the first group's pattern so that its point 1 falls on (row, column). A target outside
// the grid, or one already numbered, stops the pass: the points added so far stay, the commands
// not yet sent are dropped. False when the pass stopped.
bool SmartTracing::completeGroup(int row, int column)
{
    const SmartPoint first = m_record.GetPoint(0);
    const int rowShift = first.row - row;
    const int columnShift = first.column - column;
    SmartCommandBatch batch([this](const QByteArray& commands) { m_host.sendBatch(commands); });
    for (std::int64_t i = 1; i < groupSize(); ++i) {
        const SmartPoint source = m_record.GetPoint(i);
        const int targetRow = source.row - rowShift;
        const int targetColumn = source.column - columnShift;
        if (!insideGrid(targetRow, targetColumn) || number(targetRow, targetColumn) != 0) {
            m_host.tell(QStringLiteral("TracingPointError"));
            return false;
        }
        addPoint(targetRow, targetColumn);
        batch.Append(kLightPoint, count());
    }
    batch.Flush();
    return true;
}

void SmartTracing::Undo()
{
    if (count() == 0)
        return;
    do
        removeNewestPoint();
    while (count() > 0 && std::int64_t(count()) >= groupSize());
    sendCommands({{kLightPoint, count()}});
}

void SmartTracing::Clear()
{
    for (std::uint32_t n = 0; n < count(); ++n) {
        const SmartPoint point = m_record.GetPoint(n);
        if (insideGrid(point.row, point.column)) {
            m_grid.at(point.row, point.column) = 0;
            m_host.showCell(point.row, point.column, 0);
        }
    }
    m_record.ClearPoints();
    sendCommands({{kLightPoint, 0}});
}

void SmartTracing::Finish()
{
    if (!complete()) {
        m_host.tell(QStringLiteral("TracingPointFail"));
        Clear();
        return;
    }
    sendCommands({{kSwitchB, 0}});
    uploadPointTable();
    sendCommands({{kSwitchA, 0}, {kSwitchB, 1}});
    const QByteArray block = m_host.buildBlock(m_record, m_grid);
    if (m_host.askSaveFile() == PromptAnswer::Yes)
        m_host.saveAndSendBlock(block);
    m_host.handOverBlock(block);
    sendCommands({{kSwitchA, 1}});
    sendCommands({{kSwitchC, 0}, {kSwitchD, 0}, {kSwitchA, 0}, {kSwitchB, 1}, {kSwitchE, 0}});
}

// One entry a cell, in the block's order.
void SmartTracing::uploadPointTable()
{
    SmartCommandBatch batch([this](const QByteArray& commands) { m_host.sendBatch(commands); });
    for (int row = 0; row < m_grid.rows; ++row) {
        for (int column = 1; column <= m_grid.columns; ++column) {
            batch.Append(kPointEntry,
                         SmartPointEntry(row, column, m_grid.columns, m_grid.at(row, column)));
        }
    }
    batch.Flush();
}

std::optional<QByteArray> SmartTracing::BlockToSave()
{
    if (!complete()) {
        m_host.tell(QStringLiteral("TracingPointError"));
        return std::nullopt;
    }
    return m_host.buildBlock(m_record, m_grid);
}

void SmartTracing::Exit()
{
    sendCommands({{kSwitchC, 1}, {kScanCommand, kExitScan}, {kSwitchD, 1}, {kSwitchE, 0}});
    m_record.ClearPoints();
}

void SmartTracing::Cancel()
{
    m_record.ClearPoints();
}

void SmartTracing::sendCommands(
    std::initializer_list<std::pair<std::uint8_t, std::uint32_t>> commands)
{
    QByteArray batch;
    for (const auto& [code, value] : commands)
        batch += MakeSmartCommand(code, value);
    m_host.sendBatch(batch);
}

FpgaSaveResult SaveSettingsFile(CSmartFileList& files, const CSmartSettings& record,
                                const QString& path, const QByteArray& block)
{
    return files.SaveNew(block, record.settingsName, record.settingsKey, record.userEntry, path);
}

void KeepUnsavedBlock(CSmartSettings& record, const CSmartFileList& files, const QByteArray& block)
{
    const bool stored = files.IndexOfKey(SmartBlockKey(block)) >= 0;
    record.unsavedBlock = stored ? QByteArray() : block;
    record.unsavedName = stored ? QString() : record.settingsName;
}

QString SmartSaveAsFilter()
{
    QStringList filters;
    for (const SaveAsFilter& filter : kSaveAsFilters)
        filters << QString::fromLatin1(filter.filter);
    return filters.join(QStringLiteral(";;"));
}

QString SmartSaveAsExtension(const QString& selectedFilter)
{
    for (const SaveAsFilter& filter : kSaveAsFilters)
        if (selectedFilter == QLatin1String(filter.filter))
            return QString::fromLatin1(filter.extension);
    return QString::fromLatin1(kSaveAsFilters[0].extension);
}

QString ChooseSmartSaveAsTarget(UserPrompts& prompts, QWidget* parent)
{
    QString filter;
    const QString chosen = prompts.ChooseFileAndFilterToSave(parent, QStringLiteral("smart seting"),
                                                             SmartSaveAsFilter(), &filter);
    return CompleteChosenFileName(prompts, parent, chosen,
                                  QLatin1Char('.') + SmartSaveAsExtension(filter));
}
