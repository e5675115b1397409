#include "service/sending/multi_send.h"

#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/command_frame.h"
#include "service/controller_fit.h"
#include "service/reply_texts.h"

#include <algorithm>
#include <utility>

namespace {

// The closing frame of a relay transfer.
constexpr int kTransferEnd = 15;
constexpr int kAccepted = 0;
constexpr int kResultBits = 8;
constexpr LPARAM kResultMask = 0xFF;

bool sendable(const CScreen& screen)
{
    return !screen.controllerAddress.isEmpty() && screen.CountSelectedPrograms() > 0;
}

} // namespace

std::vector<MultiSendSource> multiSendSources(const CProjectDocument& document,
                                              const ScreenNameOf& nameOf)
{
    std::vector<MultiSendSource> sources;
    for (int index = 0; index < document.GetScreenCount(); ++index) {
        const CScreen* screen = document.GetScreen(index);
        if (screen && screen->communicationType != kMediumEthernet)
            sources.push_back({index, nameOf(index)});
    }
    return sources;
}

std::vector<MultiSendEntry> multiSendEntries(const CProjectDocument& document, MultiSendMode mode,
                                             const std::optional<MultiSendSource>& source,
                                             const ScreenNameOf& nameOf)
{
    std::vector<MultiSendEntry> entries;
    const bool broadcast = mode == MultiSendMode::Broadcast;
    if (broadcast && !source)
        return entries;
    for (int index = 0; index < document.GetScreenCount(); ++index) {
        const CScreen* screen = document.GetScreen(index);
        if (!screen || !sendable(*screen))
            continue;
        const bool relay = screen->communicationType == kMediumRelay;
        const bool ethernet = screen->communicationType == kMediumEthernet;
        if (relay || (broadcast && ethernet))
            entries.push_back(
                {index, broadcast ? source->name : nameOf(index), screen->controllerAddress});
    }
    return entries;
}

QString multiSendRefusal(const ScreenInfo& imageScreen, const QByteArray& address,
                         std::span<const CNetworkDevice> foundCards)
{
    const CNetworkDevice* known = FoundControllerAt(address, foundCards);
    if (!known || ControllerFitsScreen(imageScreen, *known))
        return {};
    return languageText(u"ControllerDoesNotFit")
        .arg(QString::fromLatin1(address), ControllerSummary(*known));
}

PacketType multiSendPacket(const QByteArray& frame, WindowHandle window, const QByteArray& address,
                           int row)
{
    PacketType packet;
    packet.data = frame;
    packet.kind = DialectScreenAddress;
    packet.replyWindow = window;
    packet.device = 0;
    packet.address = address;
    packet.tag = row;
    packet.multiScreen = true;
    return packet;
}

MultiSendRow multiSendRow(int row, const FrameQueue& frames, const QByteArray& address)
{
    const FrameQueue rest = frames.mid(1);
    return {row, std::make_shared<TransferChain>(rest), rest.size(), address};
}

MultiSendReply decodeMultiSendReply(LPARAM lParam)
{
    // The shift keeps the sign: the library reports a packet without a row as row -1.
    return {int(lParam >> kResultBits), int(lParam & kResultMask)};
}

MultiSendRows::~MultiSendRows()
{
    clear();
}

void MultiSendRows::clear()
{
    for (Entry& entry : m_rows) {
        if (entry.state == State::Running)
            stop(entry, State::Stopped);
    }
    m_rows.clear();
    m_completed = 0;
}

void MultiSendRows::add(MultiSendRow row)
{
    m_rows.push_back({std::move(row), State::Running});
}

MultiSendStep MultiSendRows::onReply(int command, int row, int result)
{
    Entry* entry = find(row);
    if (!entry || entry->state != State::Running)
        return {};
    MultiSendStep step;
    if (command == kTransferEnd) {
        // The transfer is over either way; a refusal of the closing frame shows its own text.
        stop(*entry, State::Completed);
        ++m_completed;
        step.kind = MultiSendStep::Completed;
        step.success = result == kAccepted;
        step.status = step.success ? operationTimePrefix() + languageText(u"FileSendComplete")
                                   : DescribeReplyStatus(result, command).text;
        return step;
    }
    if (entry->row.unsent == 0) {
        step.kind = MultiSendStep::Waiting;
        return step;
    }
    const ReplyText text = DescribeReplyStatus(result, command);
    step.status = text.text;
    step.success = result == kAccepted;
    if (!step.success) {
        stop(*entry, State::Stopped);
        step.kind = MultiSendStep::Failed;
        return step;
    }
    // The link that read this acceptance has already sent the next frame.
    --entry->row.unsent;
    step.kind = MultiSendStep::Continue;
    return step;
}

bool MultiSendRows::timeOut(int row)
{
    Entry* entry = find(row);
    if (!entry || entry->state != State::Running)
        return false;
    stop(*entry, State::Stopped);
    return true;
}

int MultiSendRows::running() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const Entry& entry) { return entry.state == State::Running; }));
}

bool MultiSendRows::isRunning(int row) const
{
    const Entry* entry = find(row);
    return entry && entry->state == State::Running;
}

MultiSendRows::Entry* MultiSendRows::find(int row)
{
    return const_cast<Entry*>(std::as_const(*this).find(row));
}

void MultiSendRows::stop(Entry& entry, State state)
{
    entry.state = state;
    if (entry.row.rest)
        entry.row.rest->cancel();
}

const MultiSendRows::Entry* MultiSendRows::find(int row) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [row](const Entry& entry) { return entry.row.row == row; });
    return found == m_rows.end() ? nullptr : &*found;
}
