// The numbering of a Smart module's LEDs: `smart-trace` runs the tracing on a fresh record of the
// given module, with the clicks and buttons given, and prints what the controller and the user
// would get. "IsSaveFile" is answered No.

#include "tools/lxtool/support/command_registry.h"

#include "params/smart/smart_file_list.h"
#include "params/smart/smart_tracing.h"

#include <cstdint>

namespace {

const QStringList kTraceOptions = {QStringLiteral("width"), QStringLiteral("height"),
                                   QStringLiteral("lit-rows"), QStringLiteral("key")};

// Prints what the tracing sends and shows; the block gets the key given.
class PrintingTracingHost : public SmartTracingHost
{
public:
    explicit PrintingTracingHost(std::int32_t key)
        : m_key(key)
    {}

    void sendBatch(const QByteArray& batch) override
    {
        lxtool::out() << "batch " << batch.toHex() << '\n';
    }
    void tell(const QString& key) override { lxtool::out() << "message " << key << '\n'; }
    PromptAnswer askSaveFile() override
    {
        tell(QStringLiteral("IsSaveFile"));
        return PromptAnswer::No;
    }
    QByteArray buildBlock(CSmartSettings& record, const SmartGridNumbers& grid) override
    {
        // No stored files: the key comes from the command line instead.
        const CSmartFileList noFiles{QString(), QString()};
        const QByteArray table = BuildParameterBlock(record, grid, noFiles).mid(kSmartHeaderBytes);
        record.settingsKey = m_key;
        const QByteArray block = SmartBlockHeader(record, m_key) + table;
        lxtool::out() << "block " << block.toHex() << '\n';
        return block;
    }
    void saveAndSendBlock(const QByteArray&) override {}
    void handOverBlock(const QByteArray&) override {}
    void showCell(int, int, std::uint32_t) override {}

private:
    std::int32_t m_key = 0;
};

enum class Action { Click, Undo, Clear, Finish, Prev, Cancel };

struct TraceStep
{
    Action action = Action::Click;
    int row = 0;
    int column = 0;
};

std::optional<TraceStep> parseStep(const QString& text)
{
    static const QHash<QString, Action> named = {
        {QStringLiteral("undo"), Action::Undo},     {QStringLiteral("clear"), Action::Clear},
        {QStringLiteral("finish"), Action::Finish}, {QStringLiteral("prev"), Action::Prev},
        {QStringLiteral("cancel"), Action::Cancel},
    };
    if (named.contains(text))
        return TraceStep{named.value(text)};
    const QStringList cell = text.split(u',');
    bool rowOk = false;
    bool columnOk = false;
    TraceStep click{Action::Click, cell.value(0).toInt(&rowOk), cell.value(1).toInt(&columnOk)};
    if (cell.size() != 2 || !rowOk || !columnOk) {
        lxtool::err() << "lxtool: " << text
                      << " is no action (ROW,COLUMN, undo, clear, finish, prev or cancel)\n";
        return std::nullopt;
    }
    return click;
}

// Runs one step; false when it ends the run.
bool runStep(SmartTracing& tracing, const TraceStep& step)
{
    switch (step.action) {
    case Action::Click:
        tracing.Click(step.row, step.column);
        return true;
    case Action::Undo:
        tracing.Undo();
        return true;
    case Action::Clear:
        tracing.Clear();
        return true;
    case Action::Finish:
        tracing.Finish();
        return true;
    case Action::Prev:
        tracing.Exit();
        return false;
    case Action::Cancel:
        tracing.Cancel();
        return false;
    }
    return false;
}

} // namespace

LXTOOL_COMMAND(traceSmartPoints, "smart-trace",
               "--width W --height H --lit-rows L --key K ACTION...", "",
               "runs the tracing of a module's LEDs (ACTION: ROW,COLUMN, undo, clear, finish, "
               "prev, cancel): every batch, message box and block, and the count after each action")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("smart-trace"));
    const std::optional<lxtool::ParsedArguments> parsed =
        lxtool::parseArguments(arguments, kTraceOptions);
    if (!parsed)
        return lxtool::usageError(self);
    const auto width = lxtool::numberOption(*parsed, QStringLiteral("width"), 0, 65535);
    const auto height = lxtool::numberOption(*parsed, QStringLiteral("height"), 0, 65535);
    const auto litRows = lxtool::numberOption(*parsed, QStringLiteral("lit-rows"), 0, 65535);
    const auto key = lxtool::numberOption(*parsed, QStringLiteral("key"), INT32_MIN, INT32_MAX);
    if (!width || !height || !litRows || !key)
        return lxtool::usageError(self);
    std::vector<TraceStep> steps;
    for (const QString& text : parsed->positional) {
        const std::optional<TraceStep> step = parseStep(text);
        if (!step)
            return lxtool::usageError(self);
        steps.push_back(*step);
    }

    CSmartSettings record;
    record.moduleWidth = std::uint16_t(*width);
    record.moduleHeight = std::uint16_t(*height);
    record.litRows = std::uint16_t(*litRows);
    PrintingTracingHost host{std::int32_t(*key)};
    SmartTracing tracing(record, host);
    if (!tracing.geometryAccepted()) {
        host.tell(QStringLiteral("TracingPointError"));
        return 1;
    }
    tracing.Start();
    for (const TraceStep& step : steps) {
        const bool goOn = runStep(tracing, step);
        lxtool::out() << "count " << tracing.count() << '\n';
        if (!goOn)
            break;
    }
    return 0;
}
