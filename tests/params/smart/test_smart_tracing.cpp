// The numbering of a Smart module's LEDs: hand-clicked first group, completed groups, undo,
// clear, finish with the point-table upload and the block, the exits, and the developer tool's
// smart-trace against a reference written here.

#include "model/settings/language_table.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_grid.h"
#include "params/smart/smart_tracing.h"
#include "params/smart/tracing_point_dialog.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One live command as the controller gets it, written out by hand: A5, code, value LE, A5.
QByteArray command(std::uint8_t code, std::uint32_t value)
{
    QByteArray bytes;
    bytes.append(char(0xA5)).append(char(code));
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes.append(char(0xA5));
}

QByteArray commands(std::initializer_list<std::pair<std::uint8_t, std::uint32_t>> list)
{
    QByteArray bytes;
    for (const auto& [code, value] : list)
        bytes += command(code, value);
    return bytes;
}

// Records what the tracing asks for, in order: "batch HEX", "message KEY", "ask", "block",
// "save", "handover"; the grid's texts as a map.
class RecordingHost : public SmartTracingHost
{
public:
    std::vector<QString> events;
    std::vector<QByteArray> batches;
    std::map<std::pair<int, int>, std::uint32_t> cells;
    PromptAnswer answer = PromptAnswer::No;
    QByteArray handedOver;

    void sendBatch(const QByteArray& batch) override
    {
        batches.push_back(batch);
        events.push_back(u"batch "_s + QString::fromLatin1(batch.toHex()));
    }
    void tell(const QString& key) override { events.push_back(u"message "_s + key); }
    PromptAnswer askSaveFile() override
    {
        events.push_back(u"ask"_s);
        return answer;
    }
    QByteArray buildBlock(CSmartSettings& record, const SmartGridNumbers& grid) override
    {
        events.push_back(u"block"_s);
        return BuildParameterBlock(record, grid, m_noFiles);
    }
    void saveAndSendBlock(const QByteArray&) override { events.push_back(u"save"_s); }
    void handOverBlock(const QByteArray& block) override
    {
        events.push_back(u"handover"_s);
        handedOver = block;
    }
    void showCell(int row, int column, std::uint32_t number) override
    {
        cells[{row, column}] = number;
    }

    std::vector<QString> messages() const
    {
        std::vector<QString> told;
        for (const QString& event : events)
            if (event.startsWith(u"message "_s))
                told.push_back(event.mid(8));
        return told;
    }
    QByteArray lastBatch() const { return batches.empty() ? QByteArray() : batches.back(); }
    void forget()
    {
        events.clear();
        batches.clear();
    }

private:
    const CSmartFileList m_noFiles{QString(), QString()};
};

struct Tracing
{
    CSmartSettings record;
    RecordingHost host;
    SmartTracing tracing{record, host};

    Tracing(int width, int height, int litRows)
    {
        record.moduleWidth = std::uint16_t(width);
        record.moduleHeight = std::uint16_t(height);
        record.litRows = std::uint16_t(litRows);
        tracing.Start();
    }
    void click(const std::vector<std::pair<int, int>>& cells)
    {
        for (const auto& [row, column] : cells)
            tracing.Click(row, column);
    }
};

std::vector<std::pair<int, int>> wholeRow(int row, int width)
{
    std::vector<std::pair<int, int>> cells;
    for (int column = 1; column <= width; ++column)
        cells.emplace_back(row, column);
    return cells;
}

TEST(SmartTracing, FirstGroupByHandThenEachClickCompletesAGroupUpToFinish)
{
    // 32 x 16, one row lit: scan 16, groups of 32. The first row is clicked by hand; a click on
    // the first LED of each further row completes that row.
    Tracing t(32, 16, 1);
    EXPECT_EQ(t.host.lastBatch(), command(0x0F, 0));
    t.click(wholeRow(0, 32));
    EXPECT_EQ(t.tracing.count(), 32u);
    EXPECT_EQ(t.host.lastBatch(), command(0x0F, 32));

    t.host.forget();
    t.tracing.Click(1, 1);
    EXPECT_EQ(t.tracing.count(), 64u);
    // The click's own point is lit at once, the completed ones follow in one batch.
    ASSERT_EQ(t.host.batches.size(), 2u);
    EXPECT_EQ(t.host.batches[0], command(0x0F, 33));
    QByteArray completed;
    for (std::uint32_t n = 34; n <= 64; ++n)
        completed += command(0x0F, n);
    EXPECT_EQ(t.host.batches[1], completed);
    EXPECT_EQ(t.tracing.number(1, 32), 64u);
    EXPECT_EQ(t.host.cells[std::make_pair(1, 32)], 64u);

    for (int row = 2; row < 16; ++row)
        t.tracing.Click(row, 1);
    EXPECT_EQ(t.tracing.count(), 512u);
    EXPECT_EQ(t.host.messages(), std::vector<QString>{u"FinishTracingPoint"_s});
    EXPECT_EQ(t.host.handedOver.size(), 48 + 512 * 4);
}

TEST(SmartTracing, FinishUploadsThePointTableAndHandsTheBlockOnWhateverTheAnswer)
{
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel}) {
        // 32 x 8 without groups (all rows lit): 256 cells, numbered row by row.
        Tracing t(32, 8, 8);
        t.host.answer = answer;
        for (int row = 0; row < 8; ++row)
            t.click(wholeRow(row, 32));
        std::vector<QString> expected = {u"message FinishTracingPoint"_s};
        const auto batch = [&](const QByteArray& bytes) {
            expected.push_back(u"batch "_s + QString::fromLatin1(bytes.toHex()));
        };
        batch(command(0x02, 0));
        QByteArray table;
        for (std::uint32_t cell = 0; cell < 256; ++cell) {
            table += command(0x10, cell << 16 | cell);
            if (table.size() > 900) {
                batch(table);
                table.clear();
            }
        }
        batch(table);
        batch(commands({{0x01, 0}, {0x02, 1}}));
        expected.insert(expected.end(), {u"block"_s, u"ask"_s});
        if (answer == PromptAnswer::Yes)
            expected.push_back(u"save"_s);
        expected.push_back(u"handover"_s);
        batch(command(0x01, 1));
        batch(commands({{0x1F, 0}, {0x20, 0}, {0x01, 0}, {0x02, 1}, {0x21, 0}}));

        const std::vector<QString> finishing(t.host.events.end() - std::ptrdiff_t(expected.size()),
                                             t.host.events.end());
        EXPECT_EQ(finishing, expected);
        // Two full batches of 129 entries (903 bytes); the block's table matches the grid.
        EXPECT_EQ(t.host.batches[t.host.batches.size() - 5].size(), 903);
        const QByteArray& block = t.host.handedOver;
        ASSERT_EQ(block.size(), 48 + 256 * 4);
        EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 48 + 4 * 37), 37u << 16 | 37u);
        EXPECT_EQ(t.record.settingsKey, 1025);
    }
}

TEST(SmartTracing, ClicksOutsideTheLedsOrOnANumberedCellAreIgnored)
{
    Tracing t(8, 4, 2);
    t.tracing.Click(0, 1);
    t.host.forget();
    for (const auto& [row, column] :
         std::vector<std::pair<int, int>>{{0, 1}, {2, 0}, {-1, 3}, {4, 3}, {1, 9}, {1, -1}})
        t.tracing.Click(row, column);
    EXPECT_EQ(t.tracing.count(), 1u);
    EXPECT_TRUE(t.host.events.empty());
}

TEST(SmartTracing, UndoTakesBackOnePointOrAWholeCompletedRun)
{
    Tracing t(32, 16, 1);
    t.host.forget();
    t.tracing.Undo();
    EXPECT_TRUE(t.host.events.empty()) << "nothing to take back, nothing sent";

    t.click(wholeRow(0, 32));
    t.tracing.Undo();
    EXPECT_EQ(t.tracing.count(), 31u);
    EXPECT_EQ(t.host.lastBatch(), command(0x0F, 31));
    EXPECT_EQ(t.host.cells[std::make_pair(0, 32)], 0u);

    t.tracing.Click(0, 32);
    t.tracing.Click(1, 1);
    ASSERT_EQ(t.tracing.count(), 64u);
    t.tracing.Undo();
    EXPECT_EQ(t.tracing.count(), 31u);
    EXPECT_EQ(t.host.lastBatch(), command(0x0F, 31));
    EXPECT_EQ(t.tracing.number(1, 1), 0u);
    EXPECT_EQ(t.tracing.number(0, 31), 31u);
}

TEST(SmartTracing, AGroupThatWouldLeaveTheModuleOrCoverANumberStops)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> firstGroup;
        std::pair<int, int> completingClick;
        std::uint32_t countAfter;
    };
    // 4 x 2, one row lit: groups of 4.
    const Case cases[] = {
        // Point 4 at (0,1) would land on column 0, the row numbers, after two were added.
        {"column 0", {{0, 2}, {0, 3}, {0, 4}, {0, 1}}, {1, 1}, 7},
        // Point 2 at (1,1) would land on row 2, below the module.
        {"row H", {{0, 1}, {1, 1}, {0, 2}, {1, 2}}, {1, 3}, 5},
        // Point 2 at (0,2) would land on (1,2), which already holds point 3.
        {"numbered", {{0, 1}, {0, 2}, {1, 2}, {1, 3}}, {1, 1}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tracing t(4, 2, 1);
        t.click(c.firstGroup);
        t.host.forget();
        t.tracing.Click(c.completingClick.first, c.completingClick.second);
        EXPECT_EQ(t.tracing.count(), c.countAfter);
        EXPECT_EQ(t.host.messages(), std::vector<QString>{u"TracingPointError"_s});
        // Only the click's own point was lit; the pass's commands were dropped.
        EXPECT_EQ(t.host.batches, std::vector<QByteArray>{command(0x0F, 5)});
        // A numbered LED keeps its number.
        for (std::uint32_t n = 0; n < 4; ++n)
            EXPECT_EQ(t.tracing.number(c.firstGroup[n].first, c.firstGroup[n].second), n + 1);
    }
}

TEST(SmartTracing, WithoutAScanEveryLedIsClickedByHand)
{
    // No rows lit, or more than the module has: the scan is 0 and there are no groups.
    for (const int litRows : {0, 16}) {
        Tracing t(2, 8, litRows);
        for (int row = 0; row < 8; ++row)
            t.click(wholeRow(row, 2));
        EXPECT_EQ(t.tracing.count(), 16u);
        EXPECT_EQ(t.host.messages(), std::vector<QString>{u"FinishTracingPoint"_s});
    }
}

TEST(SmartTracing, OnlyAModuleTheGridCanShowIsAccepted)
{
    const struct
    {
        int width;
        int height;
        bool accepted;
    } cases[] = {{1, 1, true},    {64, 32, true}, {0, 16, false},       {65, 16, false},
                 {32, 33, false}, {32, 0, false}, {65535, 65535, false}};
    for (const auto& c : cases) {
        CSmartSettings record;
        record.moduleWidth = std::uint16_t(c.width);
        record.moduleHeight = std::uint16_t(c.height);
        RecordingHost host;
        EXPECT_EQ(SmartTracing(record, host).geometryAccepted(), c.accepted)
            << c.width << " x " << c.height;
    }
}

TEST(SmartTracing, ClearFailedFinishAndTheExits)
{
    Tracing t(4, 2, 1);
    t.click({{0, 1}, {0, 2}});
    t.tracing.Clear();
    EXPECT_EQ(t.tracing.count(), 0u);
    EXPECT_EQ(t.host.cells[std::make_pair(0, 2)], 0u);
    EXPECT_EQ(t.host.lastBatch(), command(0x0F, 0));

    t.click({{0, 1}, {0, 2}});
    t.host.forget();
    EXPECT_FALSE(t.tracing.BlockToSave());
    t.tracing.Finish();
    EXPECT_EQ(t.host.messages(),
              (std::vector<QString>{u"TracingPointError"_s, u"TracingPointFail"_s}));
    EXPECT_EQ(t.tracing.count(), 0u);
    EXPECT_EQ(t.tracing.number(0, 1), 0u);

    t.click({{0, 1}});
    t.host.forget();
    t.tracing.Exit();
    EXPECT_EQ(t.host.batches,
              std::vector<QByteArray>{commands({{0x1F, 1}, {0x04, 16}, {0x20, 1}, {0x21, 0}})});
    EXPECT_EQ(t.record.pointCount(), 0u);

    t.record.AddPoint(0, 1);
    t.host.forget();
    t.tracing.Cancel();
    EXPECT_EQ(t.record.pointCount(), 0u);
    EXPECT_TRUE(t.host.batches.empty());
}

TEST(SmartTracing, StartForgetsPointsOfAnEarlierRun)
{
    CSmartSettings record;
    record.AddPoint(40, 70);
    RecordingHost host;
    SmartTracing tracing(record, host);
    tracing.Start();
    EXPECT_EQ(tracing.count(), 0u);
    tracing.Click(0, 1);
    EXPECT_EQ(tracing.number(0, 1), 1u);
}

TEST(SmartTracing, SaveAsOffersTheSettingsFileAndThreePictureFormats)
{
    EXPECT_EQ(SmartSaveAsFilter(), u"ss(*.ss);;bmp(*.bmp);;jpg(*.jpg);;png(*.png)"_s);
}

TEST(SmartTracing, SaveSettingsFileStoresTheBlockUnderTheRecordsNameAndKey)
{
    QTemporaryDir app;
    QTemporaryDir user;
    CSmartFileList files(app.path(), user.path());
    CSmartSettings record;
    record.settingsName = u"Module A"_s;
    QByteArray block(48, ' ');
    qToLittleEndian<qint32>(1025, block.data() + 14);
    record.settingsKey = 1025;

    const FpgaSaveResult listChosen = SaveSettingsFile(files, record, {}, block);
    EXPECT_TRUE(listChosen.saved) << qPrintable(listChosen.reasonKey);
    EXPECT_EQ(listChosen.path, files.userFolder() + u"/FPGA-1025.ss"_s);
    const FpgaSaveResult chosen =
        SaveSettingsFile(files, record, user.filePath(u"chosen.ss"_s), block);
    EXPECT_TRUE(chosen.saved) << qPrintable(chosen.reasonKey);
    EXPECT_TRUE(QFile::exists(user.filePath(u"chosen.ss"_s)));
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.files()[0]->name, u"Module A"_s);
    EXPECT_EQ(files.files()[0]->location, kFpgaUserFolder);
}

TEST(SmartTracing, LxtoolPrintsBatchesMessagesBlockAndCounts)
{
    // 4 x 2, one row lit: the first row by hand, a click on (1,1) completes the module.
    const testsupport::ToolRun run = testsupport::runLxtool(
        {u"smart-trace"_s, u"--width"_s, u"4"_s, u"--height"_s, u"2"_s, u"--lit-rows"_s, u"1"_s,
         u"--key"_s, u"77"_s, u"0,1"_s, u"0,2"_s, u"0,0"_s, u"0,3"_s, u"0,4"_s, u"1,1"_s, u"undo"_s,
         u"cancel"_s, u"0,1"_s});
    EXPECT_EQ(run.exitCode, 0);
    const auto batch = [](const QByteArray& bytes) -> QString {
        return u"batch "_s + QString::fromLatin1(bytes.toHex());
    };
    QStringList expected{batch(command(0x0F, 0))};
    for (std::uint32_t n = 1; n <= 4; ++n) {
        if (n == 3)
            expected << u"count 2"_s; // the click on the row numbers
        expected << batch(command(0x0F, n)) << u"count %1"_s.arg(n);
    }
    expected << batch(command(0x0F, 5)) << batch(commands({{0x0F, 6}, {0x0F, 7}, {0x0F, 8}}))
             << u"message FinishTracingPoint"_s << batch(command(0x02, 0));
    QByteArray table;
    // Row 0 holds 1..4; row 1 holds 5..8 in the same order.
    for (std::uint32_t cell = 0; cell < 8; ++cell)
        table += command(0x10, cell << 16 | cell);
    expected << batch(table) << batch(commands({{0x01, 0}, {0x02, 1}}));
    QByteArray block(48, ' ');
    const char header[] = "\x06\x00\xff\xff\x01\x39\x00\x00\x00\x00\x02\x00\x04\x02"
                          "\x4d\x00\x00\x00\x00\x04\x00\x00";
    block.replace(0, 22, QByteArray(header, 22));
    for (std::uint32_t cell = 0; cell < 8; ++cell) {
        char entry[4];
        qToLittleEndian<quint32>(cell << 16 | cell, entry);
        block.append(entry, 4);
    }
    expected << u"block "_s + QString::fromLatin1(block.toHex()) << u"message IsSaveFile"_s
             << batch(command(0x01, 1))
             << batch(commands({{0x1F, 0}, {0x20, 0}, {0x01, 0}, {0x02, 1}, {0x21, 0}}))
             << u"count 8"_s;
    // Undo from a completed module goes back to one point short of the first group.
    expected << batch(command(0x0F, 3)) << u"count 3"_s << u"count 0"_s;
    EXPECT_EQ(run.lines(), expected);

    const testsupport::ToolRun refused =
        testsupport::runLxtool({u"smart-trace"_s, u"--width"_s, u"65"_s, u"--height"_s, u"2"_s,
                                u"--lit-rows"_s, u"1"_s, u"--key"_s, u"1"_s, u"0,1"_s});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.lines(), QStringList{u"message TracingPointError"_s});
}

// The program's settings file list over folders of a test's own, for the test's lifetime.
struct ScopedSettingsFiles
{
    QTemporaryDir folder;
    ScopedSettingsFiles()
    {
        theFPGAFileList() = CSmartFileList(folder.filePath(u"app"_s), folder.filePath(u"user"_s));
    }
    ~ScopedSettingsFiles() { theFPGAFileList() = CSmartFileList(QString(), QString()); }
};

// The Smart settings page as the dialog meets it: a window that records the blocks it gets.
class BlockReceiver : public QWidget, public MessageWindow
{
public:
    std::vector<std::pair<WPARAM, QByteArray>> blocks;

    BlockReceiver()
        : MessageWindow(this)
    {
        onMessage(kSmartTracingResult, [this](const WindowMessage& message) {
            const auto* block = std::any_cast<QByteArray>(&message.payload);
            blocks.emplace_back(message.wParam, block ? *block : QByteArray());
            return LRESULT(0);
        });
    }
};

class TracingDialogHost : public testsupport::TestParamsHost
{
public:
    // Records every box's key, and a question's detail; answers the save-as dialog with the
    // paths and filters queued, in turn.
    class Prompts : public testsupport::TestParamsPrompts
    {
    public:
        PromptAnswer answer = PromptAnswer::No;
        bool yes = false;
        std::vector<QString> details;     // of the questions
        std::vector<QString> toldDetails; // of the messages

        void Tell(QWidget* parent, const QString& key, const QString& detail) override
        {
            TestParamsPrompts::Tell(parent, key, detail);
            toldDetails.push_back(detail);
        }
        std::vector<std::pair<QString, QString>> saveAs;
        size_t saveAsCalls = 0;

        PromptAnswer AskYesNoCancel(QWidget*, const QString& key) override
        {
            told.push_back(key);
            return answer;
        }
        bool AskYesNo(QWidget*, const QString& key, const QString& detail) override
        {
            told.push_back(key);
            details.push_back(detail);
            return yes;
        }
        QString ChooseFileAndFilterToSave(QWidget*, const QString& proposed, const QString&,
                                          QString* chosenFilter) override
        {
            EXPECT_EQ(proposed, u"smart seting"_s);
            const auto& [path, filter] = saveAs[saveAsCalls++ % saveAs.size()];
            *chosenFilter = filter;
            return path;
        }
    } answering;

    UserPrompts& prompts() override { return answering; }
    std::vector<QByteArray> sent(const QString& kind) const
    {
        std::vector<QByteArray> data;
        for (const SmartSend& send : smartSends)
            if (send.kind == kind)
                data.push_back(send.data);
        return data;
    }
    std::vector<QByteArray> batches() const { return sent(u"parameter"_s); }
};

void clickCell(CSmartListCtrl* grid, int row, int column)
{
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, grid->viewport()->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    QApplication::processEvents();
}

void pressRight(CSmartListCtrl* grid)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(grid, &key);
    QApplication::processEvents();
}

TEST(SmartTracingDialog, TracedByMouseAndKeysTheBlockReachesThePageAndSaveAsWritesFiles)
{
    ScopedSettingsFiles files;
    TracingDialogHost host;
    host.answering.answer = PromptAnswer::Yes;
    CSmartSettings record;
    record.moduleWidth = 4;
    record.moduleHeight = 2;
    record.litRows = 1;
    record.deviceId = u"CARD-1"_s;
    BlockReceiver page;
    record.pageWindow = &page;
    QTemporaryDir folder;
    CTracingPointDialog dialog(host, record, nullptr);
    QString lastCellText;
    std::int32_t keyAfterFinish = 0;
    QString fileAfterFinish;
    // An extension the name has already is not added again, whatever its case.
    host.answering.saveAs = {{folder.filePath(u"a.ss"_s), u"ss(*.ss)"_s},
                             {folder.filePath(u"grid"_s), u"png(*.png)"_s},
                             {folder.filePath(u"b.SS"_s), u"ss(*.ss)"_s}};

    QTimer::singleShot(0, &dialog, [&] {
        CSmartListCtrl* grid = dialog.grid();
        dialog.OnSaveAs(); // refused: nothing numbered yet
        clickCell(grid, 0, 1);
        for (int step = 0; step < 3; ++step)
            pressRight(grid);
        clickCell(grid, 1, 1);
        lastCellText = grid->cellText(1, 4);
        keyAfterFinish = record.settingsKey;
        fileAfterFinish = record.parameterFile;
        dialog.OnSaveAs();
        dialog.OnSaveAs();
        dialog.OnSaveAs();
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);

    EXPECT_EQ(lastCellText, u"8"_s);
    EXPECT_EQ(host.answering.told,
              (std::vector<QString>{u"TracingPointError"_s, u"FinishTracingPoint"_s,
                                    u"IsSaveFile"_s, u"SmartSettingsSavedIn"_s}));
    // The file saved without a dialog is named.
    EXPECT_EQ(host.answering.toldDetails.back(), fileAfterFinish);
    const std::vector<QByteArray> batches = host.batches();
    ASSERT_GE(batches.size(), 6u);
    EXPECT_EQ(batches[0], command(0x0F, 0));
    EXPECT_EQ(batches[4], command(0x0F, 4)) << "the third Right numbered the fourth LED";
    ASSERT_EQ(page.blocks.size(), 1u);
    EXPECT_EQ(page.blocks[0].first, kSmartTracingResultKind);
    const QByteArray& block = page.blocks[0].second;
    EXPECT_EQ(block.size(), 48 + 8 * 4);
    // Yes to saving: the block went to the controller and into a new user settings file.
    EXPECT_EQ(host.sent(u"block"_s), std::vector<QByteArray>{block});
    EXPECT_EQ(keyAfterFinish, 1025);
    EXPECT_EQ(fileAfterFinish, theFPGAFileList().userFolder() + u"/FPGA-1025.ss"_s);
    EXPECT_TRUE(QFile::exists(fileAfterFinish));
    for (const QString& settingsFile : {u"a.ss"_s, u"b.SS"_s}) {
        EXPECT_GT(testsupport::readFile(folder.filePath(settingsFile)).size(), 48)
            << settingsFile.toStdString();
        EXPECT_FALSE(QFile::exists(folder.filePath(settingsFile + u".ss"_s)));
    }
    const QImage picture(folder.filePath(u"grid.png"_s));
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), dialog.grid()->contentsRect().size());
    EXPECT_EQ(record.pointCount(), 0u) << "the done button empties the points";
}

// A module of 4 x 2 LEDs scanned 1/2: the first row by hand, the second by one click.
void traceFourByTwo(CSmartListCtrl* grid)
{
    for (int column = 1; column <= 4; ++column)
        clickCell(grid, 0, column);
    clickCell(grid, 1, 1);
}

CSmartSettings fourByTwoRecord()
{
    CSmartSettings record;
    record.moduleWidth = 4;
    record.moduleHeight = 2;
    record.litRows = 1;
    return record;
}

TEST(SmartTracingDialog, SaveAsAsksBeforeReplacingTheFileItMakes)
{
    struct Case
    {
        const char* what;
        const char16_t* chosen;
        const char16_t* filter;
        const char16_t* target;
    };
    const Case cases[] = {
        {"settings file", u"mine", u"ss(*.ss)", u"mine.ss"},
        {"picture", u"grid", u"png(*.png)", u"grid.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedSettingsFiles files;
        TracingDialogHost host;
        CSmartSettings record = fourByTwoRecord();
        QTemporaryDir folder;
        const QString target = folder.filePath(QString::fromUtf16(c.target));
        ASSERT_TRUE(testsupport::writeFile(target, "kept"));
        host.answering.saveAs = {
            {folder.filePath(QString::fromUtf16(c.chosen)), QString::fromUtf16(c.filter)}};
        CTracingPointDialog dialog(host, record, nullptr);
        QByteArray afterNo;
        QTimer::singleShot(0, &dialog, [&] {
            traceFourByTwo(dialog.grid());
            host.answering.told.clear();
            dialog.OnSaveAs();
            afterNo = testsupport::readFile(target);
            host.answering.yes = true;
            dialog.OnSaveAs();
            dialog.reject();
        });
        dialog.exec();

        EXPECT_EQ(afterNo, QByteArray("kept")) << "No keeps the file";
        EXPECT_EQ(host.answering.told,
                  (std::vector<QString>{u"FileExistsReplace"_s, u"FileExistsReplace"_s}));
        EXPECT_EQ(host.answering.details, (std::vector<QString>{target, target}));
        EXPECT_GT(testsupport::readFile(target).size(), 48) << "Yes replaces it";
    }
}

TEST(SmartTracingDialog, TheDoneButtonSaysHowManyLedsAreMissingBeforeItDropsThem)
{
    testsupport::EnglishTexts english;
    TracingDialogHost host;
    CSmartSettings record = fourByTwoRecord();
    CTracingPointDialog dialog(host, record, nullptr);
    bool openAfterNo = false;
    std::uint32_t pointsAfterNo = 0;
    QTimer::singleShot(0, &dialog, [&] {
        clickCell(dialog.grid(), 0, 1);
        clickCell(dialog.grid(), 0, 2);
        dialog.reject();
        openAfterNo = dialog.isVisible();
        pointsAfterNo = record.pointCount();
        host.answering.yes = true;
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(pointsAfterNo, 2u);
    EXPECT_EQ(host.answering.told,
              (std::vector<QString>{u"TracingPointsMissing"_s, u"TracingPointsMissing"_s}));
    const QString missing = languageText(u"TracingPointsMissingCount").arg(6).arg(8);
    EXPECT_TRUE(missing.contains(u"6 of 8"_s)) << qPrintable(missing);
    EXPECT_EQ(host.answering.details, (std::vector<QString>{missing, missing}));
    EXPECT_EQ(record.pointCount(), 0u);

    // With nothing numbered there is nothing to lose: it closes at once.
    host.answering.told.clear();
    CTracingPointDialog untouched(host, record, nullptr);
    QTimer::singleShot(0, &untouched, [&] { untouched.reject(); });
    EXPECT_EQ(untouched.exec(), QDialog::Rejected);
    EXPECT_TRUE(host.answering.told.empty());
}

TEST(SmartTracingDialog, AModuleTheGridCannotShowIsRefusedBeforeItOpens)
{
    TracingDialogHost host;
    CSmartSettings record;
    record.moduleWidth = 65535;
    record.moduleHeight = 65535;
    CTracingPointDialog dialog(host, record, nullptr);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(host.answering.told, std::vector<QString>{u"TracingPointError"_s});
    EXPECT_TRUE(host.smartSends.empty());
}

TEST(SmartTracingDialog, PrevEndsTracingOnTheControllerAndReturnsAccepted)
{
    TracingDialogHost host;
    CSmartSettings record;
    CTracingPointDialog dialog(host, record, nullptr);
    QTimer::singleShot(0, &dialog, [&] {
        clickCell(dialog.grid(), 3, 3);
        dialog.OnPrev();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.wentBack());
    EXPECT_EQ(host.batches().back(), commands({{0x1F, 1}, {0x04, 16}, {0x20, 1}, {0x21, 0}}));
    EXPECT_EQ(record.pointCount(), 0u);
}

} // namespace
