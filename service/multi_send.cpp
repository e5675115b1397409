#include "service/multi_send.h"

#include "model/project/card_type_table.h"
#include "model/project/korbit_doc.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/command_frame.h"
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
    return !screen.strTriIP.isEmpty() && screen.CountSelectedPrograms() > 0;
}

} // namespace

std::vector<MultiSendSource> multiSendSources(const CKorbitDoc& document,
                                              const ScreenNameOf& nameOf)
{
    std::vector<MultiSendSource> sources;
    for (int index = 0; index < document.GetScreenCount(); ++index) {
        const CScreen* screen = document.GetScreen(index);
        if (screen && screen->COMMTYPE != kMediumEthernet)
            sources.push_back({index, nameOf(index)});
    }
    return sources;
}

std::vector<MultiSendEntry> multiSendEntries(const CKorbitDoc& document, MultiSendMode mode,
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
        const bool relay = screen->COMMTYPE == kMediumRelay;
        const bool ethernet = screen->COMMTYPE == kMediumEthernet;
        if (relay || (broadcast && ethernet))
            entries.push_back({index, broadcast ? source->name : nameOf(index), screen->strTriIP});
    }
    return entries;
}

PACKET_TYPE multiSendPacket(const QByteArray& frame, WindowHandle window, const QByteArray& address,
                            int row)
{
    PACKET_TYPE packet;
    packet.data = frame;
    packet.kind = DialectScreenAddress;
    packet.replyWindow = window;
    packet.device = 0;
    packet.address = address;
    packet.tag = row;
    packet.multiScreen = true;
    return packet;
}

MultiSendReply decodeMultiSendReply(LPARAM lParam)
{
    // The shift keeps the sign: the library reports a packet without a row as row -1.
    return {int(lParam >> kResultBits), int(lParam & kResultMask)};
}

void MultiSendRows::clear()
{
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
        entry->state = State::Completed;
        ++m_completed;
        step.kind = MultiSendStep::Completed;
        step.success = result == kAccepted;
        step.status = step.success ? operationTimePrefix() + languageText(u"FileSendComplete")
                                   : DescribeReplyStatus(result, command).text;
        return step;
    }
    if (entry->row.frames.isEmpty()) {
        step.kind = MultiSendStep::Waiting;
        return step;
    }
    const ReplyText text = DescribeReplyStatus(result, command);
    step.status = text.text;
    step.success = result == kAccepted;
    if (!step.success) {
        entry->state = State::Stopped;
        step.kind = MultiSendStep::Failed;
        return step;
    }
    step.kind = MultiSendStep::Continue;
    step.frame = entry->row.frames.takeFirst();
    step.address = entry->row.address;
    return step;
}

bool MultiSendRows::timeOut(int row)
{
    Entry* entry = find(row);
    if (!entry || entry->state != State::Running)
        return false;
    entry->state = State::Stopped;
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

const MultiSendRows::Entry* MultiSendRows::find(int row) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [row](const Entry& entry) { return entry.row.row == row; });
    return found == m_rows.end() ? nullptr : &*found;
}
