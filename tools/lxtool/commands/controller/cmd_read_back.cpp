// The screen parameters a project file's screen's controller reports (operation 7), taken into
// the read-back page's record as the page takes them. Meant to run beside controller-sim on
// loopback.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/controller_link.h"

#include "comm/comm_library.h"
#include "model/settings/language_table.h"
#include "params/pages/read_back_record.h"
#include "protocol/command_packets.h"
#include "service/sends/connection_sends.h"

namespace {

// Prints "name value" per reported field.
void printRecord(const ReadBackRecord& record)
{
    for (const auto& [name, value] : record.fieldValues())
        lxtool::out() << name << ' ' << value << Qt::endl;
}

} // namespace

LXTOOL_COMMAND(readBack, "read-back", "FILE.lx3 [--screen N] --comm-config FILE", "FILE.lx3 FILE",
               "read the screen parameters back from a project file's screen's controller; prints "
               "the read-back record's reported fields")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("read-back"));
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("screen"), QStringLiteral("comm-config")});
    if (!parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    lxtool::ControllerLink link;
    if (const int failed = lxtool::openControllerLink(link, *parsed))
        return failed;

    const int dialect = link.target.dialect;
    std::optional<QByteArray> data;
    int kind = int(ReplyTimeoutCode);
    int result = 0;
    link.receiver.onMessage = [&](const WindowMessage& message) {
        if (message.id == WM_DEVICE_DATA) {
            const auto* bytes = std::any_cast<QByteArray>(&message.payload);
            data = bytes ? *bytes : QByteArray();
            return true;
        }
        if (message.id != replyMessageForDialect(dialect))
            return false;
        kind = int(message.wParam);
        result = int(message.lParam);
        return true;
    };
    link.comm->SendPacket(link.packet(MakeCmdPacket04(dialect)), false);
    link.receiver.wait(int(kSettingTimeout_ms));
    if (!data) {
        lxtool::err() << "lxtool: " << lxtool::replyText(dialect, kind, result) << Qt::endl;
        return 1;
    }
    ReadBackRecord record;
    if (!record.TakeReply(*data)) {
        lxtool::err() << "lxtool: " << languageText(u"ParametersReadbackFailed") << Qt::endl;
        return 1;
    }
    printRecord(record);
    return 0;
}
