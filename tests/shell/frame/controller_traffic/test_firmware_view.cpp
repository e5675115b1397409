// The open firmware dialog told of its download's progress and end by the replies.

#include "tests/shell/reply_hub_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace replyhubtest;

// What the open firmware dialog is told.
struct RecordingTransferView : FirmwareTransferView
{
    void AddLogLine(const QString& text) override { lines.append(text); }
    void SetProgressRange(int maximum) override { range = maximum; }
    void SetProgressPos(int position) override { positions.push_back(position); }
    void StopTransfer() override { ++stops; }

    QStringList lines;
    int range = 0;
    std::vector<int> positions;
    int stops = 0;
};

class FirmwareViewTest : public ReplyHubTest
{
protected:
    FirmwareViewTest() { frame().commands().service().host().setFirmwareTransferView(&view); }
    ~FirmwareViewTest() override
    {
        frame().commands().service().host().setFirmwareTransferView(nullptr);
    }

    RecordingTransferView view;
};

TEST_F(FirmwareViewTest, DownloadTellsTheDialogItsProgressAndItsEnd)
{
    struct Case
    {
        int dialect;
        MessageId message;
        std::vector<std::pair<int, int>> replies; // (kind, result), all accepted
    };
    // Two blocks: a start, a length frame and the blocks; the second family closes with a frame.
    const Case cases[] = {
        {DialectSerial, WM_DEVICE_REPLY, {{238, 1}, {236, 1}, {237, 1}, {237, 1}}},
        {DialectEthernet, WM_DEVICE_REPLY2, {{11, 0}, {12, 0}, {13, 0}, {13, 0}, {16, 0}}},
    };
    for (const Case& c : cases) {
        view = {};
        startFirmware(c.dialect, 2);
        for (std::size_t i = 0; i < c.replies.size(); ++i) {
            EXPECT_EQ(view.stops, 0) << c.dialect << " stopped before reply " << i;
            post(c.message, WPARAM(c.replies[i].first), c.replies[i].second);
        }
        EXPECT_EQ(view.range, int(c.replies.size())) << c.dialect;
        ASSERT_FALSE(view.positions.empty());
        EXPECT_TRUE(std::is_sorted(view.positions.begin(), view.positions.end())) << c.dialect;
        EXPECT_EQ(view.positions.back(), view.range) << c.dialect;
        EXPECT_EQ(view.stops, 1) << c.dialect;
        // The start and the end are logged, not every block.
        ASSERT_EQ(view.lines.size(), 2) << c.dialect;
        EXPECT_TRUE(kTimePrefix.match(view.lines[0]).hasMatch());
        EXPECT_FALSE(frame().activity().sendRoutine().firmwareRunning());
    }
}

TEST_F(FirmwareViewTest, FirstFamilyControllerThatWroteTheFileEndsTheDownloadWell)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> replies; // (kind, result) to a download of two blocks
        bool complete;
    };
    const Case cases[] = {
        {"said of the last block", {{238, 1}, {236, 1}, {237, 1}, {237, 170}}, true},
        // The file cannot be whole yet: the download stops there, as a refusal does.
        {"said of an earlier block", {{238, 1}, {236, 1}, {237, 170}}, false},
    };
    for (const Case& c : cases) {
        view = {};
        startFirmware(DialectSerial, 2);
        for (const auto& [kind, result] : c.replies)
            post(WM_DEVICE_REPLY, WPARAM(kind), result);
        const std::size_t sentAtEnd = sent.size();
        EXPECT_FALSE(frame().activity().sendRoutine().firmwareRunning()) << c.what;
        EXPECT_EQ(frame().activity().sendRoutine().progress().state(),
                  c.complete ? TransferProgress::State::Succeeded : TransferProgress::State::Failed)
            << c.what;
        EXPECT_EQ(operationText(), c.complete
                                       ? u"The firmware update has finished."_s
                                       : u"The controller ended the firmware update before the "
                                         u"whole file arrived."_s)
            << c.what;
        EXPECT_EQ(operationColour(), c.complete ? kOperationSuccessColour : kOperationFailureColour)
            << c.what;
        EXPECT_EQ(view.stops, 1) << c.what;
        EXPECT_EQ(view.lines.last(), frame().statusPaneText(2)) << c.what;
        ASSERT_FALSE(view.positions.empty()) << c.what;
        EXPECT_EQ(view.positions.back() == view.range, c.complete) << c.what;
        // Nothing more goes out, even for a late acceptance.
        post(WM_DEVICE_REPLY, 237, 1);
        EXPECT_EQ(sent.size(), sentAtEnd) << c.what;
        EXPECT_FALSE(frame().activity().isBusy()) << c.what;
    }
}

TEST_F(FirmwareViewTest, RefusalOrTimeOutEndsTheDialogsTransferWithItsText)
{
    struct Case
    {
        const char* what;
        int dialect;
        MessageId message;
        int kind;
        int result;
    };
    const Case cases[] = {
        {"first-family refusal of a block", DialectSerial, WM_DEVICE_REPLY, 236, 6},
        {"second-family refusal of the start", DialectEthernet, WM_DEVICE_REPLY2, 11, 3},
        {"time-out", DialectSerial, WM_DEVICE_REPLY, int(ReplyTimeoutCode), 0},
        {"second-family time-out", DialectEthernet, WM_DEVICE_REPLY2, int(ReplyTimeoutCode), 0},
    };
    for (const Case& c : cases) {
        view = {};
        startFirmware(c.dialect, 2);
        if (c.kind == 236)
            post(c.message, 238, 1);
        const int linesBefore = int(view.lines.size());
        post(c.message, WPARAM(c.kind), c.result);
        EXPECT_EQ(view.stops, 1) << c.what;
        ASSERT_EQ(int(view.lines.size()), linesBefore + 1) << c.what;
        EXPECT_EQ(view.lines.last(), frame().statusPaneText(2)) << c.what;
        EXPECT_FALSE(frame().activity().sendRoutine().firmwareRunning()) << c.what;
        frame().activity().EndDeviceOperation();
    }
    // A reply without a download running tells the dialog nothing.
    view = {};
    post(WM_DEVICE_REPLY, WPARAM(ReplyTimeoutCode), 0);
    EXPECT_EQ(view.stops, 0);
    EXPECT_TRUE(view.lines.isEmpty());
}

} // namespace
