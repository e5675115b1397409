// A Smart parameter block sent to a controller and read back: the file's bytes go out in pieces
// through the program's Smart sends, every piece's reply is awaited, and the controller's answer
// to the Smart query is printed. Meant to run beside controller-sim on loopback.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/controller_link.h"
#include "tools/lxtool/support/smart_controller.h"

#include "comm/comm_config.h"
#include "comm/comm_library.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/small_file.h"
#include "protocol/transfer_series.h"
#include "service/sends/smart_sends.h"
#include "service/service_host.h"

namespace {

// The most a block can be: the announcement counts its 1000-byte pieces in 16 bits.
constexpr qint64 kLargestExchangedBlockFile = qint64(0xFFFF) * TransferBlockSize;

// The controller's answer to the Smart query; nullopt when none came in time.
std::optional<QByteArray> awaitSmartData(lxtool::Receiver& receiver)
{
    std::optional<QByteArray> data;
    receiver.onMessage = [&](const WindowMessage& message) {
        if (message.id != WM_DEVICE_DATA)
            return false;
        const auto* bytes = std::any_cast<QByteArray>(&message.payload);
        data = bytes ? *bytes : QByteArray();
        return true;
    };
    receiver.wait(lxtool::kFrameTimeout_ms);
    return data;
}

int fail(const QString& reason)
{
    lxtool::err() << "lxtool: " << reason << Qt::endl;
    return 1;
}

int piecesOf(const QByteArray& block)
{
    return int((block.size() + TransferBlockSize - 1) / TransferBlockSize);
}

} // namespace

LXTOOL_COMMAND(smartExchange, "smart-exchange", "BLOCKFILE --comm-config FILE --device NAME",
               "BLOCKFILE FILE",
               "send a Smart parameter block file to the controller NAME, wait for every piece's "
               "reply, query the controller and print `block HEX` of its answer")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("smart-exchange"));
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("comm-config"), QStringLiteral("device")});
    if (!parsed || parsed->positional.size() != 1 ||
        !parsed->options.contains(QStringLiteral("device")))
        return lxtool::usageError(self);
    const std::optional<CommConfig> config =
        lxtool::readCommConfigOption(parsed->options.value(QStringLiteral("comm-config")));
    if (!config)
        return 2;
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    const QString blockPath = parsed->positional.first();
    const SmallFileRead block = readSmallRegularFile(blockPath, kLargestExchangedBlockFile);
    if (!block)
        return fail(blockPath + QStringLiteral(": ") + languageText(block.faultKey()));

    CCommLibrary comm(*config);
    lxtool::Receiver receiver;
    comm.SetMainWnd(&receiver);
    const std::unique_ptr<ServiceHost> host = lxtool::makeSmartServiceHost(comm);
    const SmartChoice choice = lxtool::findSmartController(
        *host, receiver, parsed->options.value(QStringLiteral("device")), *config);

    const SendResult sent = SendSmartParameterBlock(*host, &receiver, choice, block.bytes);
    if (!sent.sent)
        return fail(languageText(sent.reasonKey));
    // The announcement, then each piece.
    if (const QString refusal =
            lxtool::awaitSmartReplies(receiver, choice, 1 + piecesOf(block.bytes));
        !refusal.isEmpty())
        return fail(refusal);

    const SendResult asked = SendSmartQuery(*host, &receiver, choice);
    if (!asked.sent)
        return fail(languageText(asked.reasonKey));
    const std::optional<QByteArray> answer = awaitSmartData(receiver);
    if (!answer)
        return fail(languageText(u"SendTimeOut"));
    lxtool::out() << "block " << answer->toHex() << Qt::endl;
    return 0;
}
