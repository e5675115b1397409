// Compiles a project file's screen and sends it to its controller through the communication
// library, as the program's send routine does: the same target choice, image, frames, size limit
// and time-out, as one chained transfer: the library sends each frame as soon as the controller
// accepted the one before. Meant to run beside controller-sim on loopback.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/controller_link.h"
#include "tools/lxtool/support/project_screen.h"

#include "comm/comm_config.h"
#include "comm/comm_library.h"
#include "model/area/region_plugin_host.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "platform/threads/window_message.h"
#include "service/screen_target.h"
#include "service/sending/screen_send.h"
#include "tools/lxtool/support/editor_plugin_host.h"

#include <QScopeGuard>

#include <climits>
#include <memory>
#include <optional>

namespace {

using lxtool::Receiver;
using lxtool::replyText;

// Hands the library the whole series, printing every reply; true when the controller confirmed
// the whole image.
bool runTransfer(CCommLibrary& comm, Receiver& receiver, PacketType packet,
                 const FrameQueue& frames)
{
    const int dialect = packet.kind;
    qsizetype answered = 0;
    bool complete = false;
    receiver.onMessage = [&](const WindowMessage& message) {
        if (message.id != replyMessageForDialect(dialect))
            return false;
        const int kind = int(message.wParam);
        const int result = int(message.lParam);
        // A line for every frame; flushed when the transfer ends, not for each of thousands.
        lxtool::out() << replyText(dialect, kind, result) << '\n';
        const TransferStep step = ClassifyTransferReply(dialect, kind, result);
        complete = step == TransferStep::Complete;
        if (step != TransferStep::Next || ++answered == frames.size())
            return true;
        // The library has sent the next frame as it read this acceptance.
        receiver.restartTimeout();
        return false;
    };
    packet.replyWindow = &receiver;
    packet.data = frames.first();
    const auto rest = std::make_shared<TransferChain>(frames.mid(1));
    comm.SendTransfer(packet, rest, false);
    const bool finished = receiver.wait(lxtool::kFrameTimeout_ms);
    // A refusal or the time-out ends the transfer: nothing more of it goes out.
    rest->cancel();
    if (!finished)
        lxtool::out() << replyText(dialect, int(ReplyTimeoutCode), 0) << '\n';
    lxtool::out().flush();
    return finished && complete;
}

} // namespace

LXTOOL_COMMAND(sendScreen, "send",
               "FILE.lx3 [--screen N] [--image-id N] [--comm-config FILE] [--plugin-folder DIR]",
               "FILE.lx3 FILE DIR",
               "compile a project file's screen and send it to its controller (item plug-ins "
               "from DIR, else the program's)")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("send"));
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("screen"), QStringLiteral("image-id"),
                    QStringLiteral("comm-config"), QStringLiteral("plugin-folder")});
    if (!parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    const std::optional<int> screenIndex =
        lxtool::numberOption(*parsed, QStringLiteral("screen"), 0, INT_MAX, 0);
    const std::optional<int> imageId =
        lxtool::numberOption(*parsed, QStringLiteral("image-id"), 0, 0xFFFF, -1);
    if (!screenIndex || !imageId)
        return 2;
    // Without --comm-config the library reads the user's settings, as in the program.
    std::optional<CommConfig> config;
    if (parsed->options.contains(QStringLiteral("comm-config"))) {
        config = lxtool::readCommConfigOption(parsed->options.value(QStringLiteral("comm-config")));
        if (!config)
            return 2;
    }

    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    const QString pluginFolder = parsed->options.value(QStringLiteral("plugin-folder"));
    lxtool::EditorPluginHost plugins(pluginFolder.isEmpty() ? GetPluginDirectory() : pluginFolder);
    SetRegionPluginHost(&plugins);
    const auto forgetPlugins = qScopeGuard([] { SetRegionPluginHost(nullptr); });
    CProjectDocument doc;
    CScreen* screen = lxtool::openProjectScreen(doc, parsed->positional.first(), *screenIndex);
    if (!screen)
        return 1;

    CCommLibrary comm(config ? *config : loadCommConfig());
    Receiver receiver;
    comm.SetMainWnd(&receiver);
    ScreenTarget target = FindScreenTarget(*screen, {});
    // A serial screen reaches the controller the serial search finds, as in the program.
    if (target.dialect == DialectSerial)
        target = FindScreenTarget(*screen, lxtool::searchSerialPorts(comm, receiver));
    if (!target.reachable()) {
        lxtool::err() << "lxtool: " << languageText(target.refusalKey) << Qt::endl;
        return 1;
    }

    ScreenImageInputs inputs;
    inputs.swapBlueGreen = theSystemSettings().swapBlueGreen != 0;
    if (*imageId >= 0)
        inputs.imageId = [id = quint16(*imageId)] { return id; };
    const ScreenSendJob job = PrepareScreenSend(*screen, inputs, target.dialect);
    for (const ImageNotice& notice : job.notices)
        lxtool::err() << "lxtool: " << notice.text() << Qt::endl;
    if (!job.series.frames.isEmpty())
        lxtool::out() << FileSizeLogText(screen->GetAttribute(QStringLiteral("name")),
                                         job.series.totalBytes)
                      << Qt::endl;
    if (job.refusal || job.series.frames.isEmpty()) {
        lxtool::err() << "lxtool: "
                      << (job.refusal ? job.refusal->text() : languageText(u"ScreenNotSent"))
                      << Qt::endl;
        return 1;
    }
    PacketType packet;
    packet.kind = target.dialect;
    packet.device = target.device;
    packet.address = target.address;
    return runTransfer(comm, receiver, packet, job.series.frames) ? 0 : 1;
}
