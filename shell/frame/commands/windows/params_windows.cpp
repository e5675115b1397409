#include "shell/frame/commands/windows/params_windows.h"

#include "comm/device_records.h"
#include "controls/editable_tree.h"
#include "controls/user_prompts.h"
#include "editor/canvas/screen_view.h"
#include "editor/tree/program_tree.h"
#include "model/project/controller_models.h"
#include "model/settings/system_settings.h"
#include "params/hardware_files/screen_config_file.h"
#include "params/smart/smart_settings.h"
#include "params/wizard/password_dialog.h"
#include "params/wizard/screen_param_wizard.h"
#include "platform/app_folders.h"
#include "protocol/packet_type.h"
#include "protocol/transfer_series.h"
#include "service/reply_texts.h"
#include "service/screen_target.h"
#include "service/sends/controller_sends.h"
#include "service/sends/smart_sends.h"
#include "shell/app/application.h"
#include "shell/frame/commands/command_frame.h"
#include "shell/frame/commands/windows/service_windows.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/controller_traffic/device_operation.h"
#include "shell/frame/controller_traffic/send_routine.h"

#include <QMainWindow>

namespace {

// The program tree's pictures of a normal and a cross-shaped screen.
constexpr int kNormalScreenImage = 0;
constexpr int kCrossScreenImage = 2;

SmartChoice smartChoice(const CSmartSettings& record)
{
    return {record.deviceId, record.deviceMedium};
}

// Where a controller was found: its serial port, or its network address.
void setWhereFound(SmartDeviceEntry& entry, const CSerialDevice& device)
{
    entry.port = device.comPort;
}

void setWhereFound(SmartDeviceEntry& entry, const CNetworkDevice& device)
{
    entry.address = QByteArray::fromStdString(device.ipAddress);
}

// Controllers of a model with a Smart memory, as entries of `medium`.
template<class Device>
void appendSmartDevices(std::vector<SmartDeviceEntry>& entries, const std::vector<Device>& devices,
                        int medium)
{
    for (const Device& device : devices) {
        if (!GetCardTypeEntry(device.cardType).smart)
            continue;
        SmartDeviceEntry entry{QString::fromStdString(device.cardId), device.cardName, medium};
        setWhereFound(entry, device);
        entries.push_back(entry);
    }
}

} // namespace

FrameParamsHost::FrameParamsHost(CommandFrame& frame)
    : m_frame(frame)
{}

CProjectDocument* FrameParamsHost::document()
{
    return &m_frame.app().document();
}

int FrameParamsHost::selectedScreenIndex() const
{
    return m_frame.selectedScreen() ? m_frame.selectedItem().screen : -1;
}

bool FrameParamsHost::hasSerialControllers() const
{
    return !m_frame.app().devices().portDevices().empty();
}

bool FrameParamsHost::hasNetworkControllers() const
{
    return !m_frame.app().devices().networkDevices().empty();
}

int FrameParamsHost::findPortDevice(int cardType) const
{
    ScreenInfo unbound;
    unbound.cardType = cardType;
    return BindSerialControllerOfModel(unbound, m_frame.app().devices().portDevices());
}

bool FrameParamsHost::busy() const
{
    return m_frame.activity().isBusy();
}

bool FrameParamsHost::sendFile(int operation, const QByteArray& parameter, QObject* replyWindow)
{
    return m_frame.activity().sendRoutine().SendFile(operation, parameter, replyWindow, false);
}

ParamsSendResult FrameParamsHost::sendParameterCommand(QObject* replyWindow, std::uint8_t code)
{
    // A step of the scan-mode search that meets the running operation waits for its end.
    const SendResult sent =
        SendParameterCommandInTurn(m_frame.serviceWindows().host(), replyWindow, code);
    return {sent.sent, sent.reasonKey};
}

QString FrameParamsHost::replyText(const WindowMessage& reply)
{
    const int kind = int(reply.wParam);
    const int result = int(reply.lParam);
    return reply.id == WM_DEVICE_REPLY2 ? DescribeReplyStatus(result, kind).text
                                        : DescribeReplyCode(kind, result).text;
}

void FrameParamsHost::endDeviceOperation()
{
    m_frame.activity().EndDeviceOperation();
}

std::optional<ScreenInfo> FrameParamsHost::lastConfiguration()
{
    ScreenInfo last;
    if (!LoadLastScreenConfig(last))
        return std::nullopt;
    return last;
}

void FrameParamsHost::keepLastConfiguration(const ScreenInfo& params)
{
    // A last configuration that cannot be written only means that the next new screen does not
    // start from these parameters; the screen being finished loses nothing.
    SaveScreenConfig(prompts(), nullptr, params, 1);
}

void FrameParamsHost::addNewScreen(const ScreenInfo& params)
{
    m_frame.fileView()->AddScreenFromParameters(params, params.communicationType, {});
}

void FrameParamsHost::screenParametersChanged(int screen)
{
    CProgramTree& tree = *m_frame.fileView();
    const CScreen* changed = m_frame.app().document().GetScreen(screen);
    if (QTreeWidgetItem* node = tree.FindTreeItem({screen, -1, -1}); node && changed)
        tree.SetNodeImage(node, changed->screenType != 0 ? kCrossScreenImage : kNormalScreenImage);
    tree.tree()->setFocus();
    m_frame.programView()->ResizeToScreen();
    m_frame.UpdateConnectionStatus(tree.GetSelectedIndices(), true);
}

ParamsSendResult FrameParamsHost::toldSmartResult(const SendResult& sent)
{
    if (!sent.reasonKey.isEmpty())
        prompts().Tell(&m_frame.frameWindow(), sent.reasonKey);
    return {sent.sent, sent.reasonKey};
}

ParamsSendResult FrameParamsHost::SendSmartParameter(QObject* replyWindow,
                                                     const CSmartSettings& record,
                                                     const QByteArray& batch)
{
    return toldSmartResult(::SendSmartParameter(m_frame.serviceWindows().host(), replyWindow,
                                                smartChoice(record), batch));
}

ParamsSendResult FrameParamsHost::SendSmartParameterBlock(QObject* replyWindow,
                                                          const CSmartSettings& record,
                                                          const QByteArray& block,
                                                          int* pendingBlocks)
{
    const SendResult sent = ::SendSmartParameterBlock(m_frame.serviceWindows().host(), replyWindow,
                                                      smartChoice(record), block);
    // The controller acknowledges every piece of the block.
    if (pendingBlocks)
        *pendingBlocks =
            sent.sent ? int((block.size() + TransferBlockSize - 1) / TransferBlockSize) : 0;
    return toldSmartResult(sent);
}

ParamsSendResult FrameParamsHost::SendSmartFile(QObject* replyWindow, const CSmartSettings& record,
                                                const QString& name)
{
    return toldSmartResult(
        ::SendSmartFile(m_frame.serviceWindows().host(), replyWindow, smartChoice(record), name));
}

ParamsSendResult FrameParamsHost::SendSmartQuery(QObject* replyWindow, const CSmartSettings& record)
{
    return toldSmartResult(
        ::SendSmartQuery(m_frame.serviceWindows().host(), replyWindow, smartChoice(record)));
}

ParamsSendResult FrameParamsHost::SendSmartExit(QObject* replyWindow, const CSmartSettings& record)
{
    return toldSmartResult(
        ::SendSmartExit(m_frame.serviceWindows().host(), replyWindow, smartChoice(record)));
}

std::vector<SmartDeviceEntry> FrameParamsHost::smartDevices() const
{
    std::vector<SmartDeviceEntry> entries;
    appendSmartDevices(entries, m_frame.app().devices().portDevices(), 0);
    appendSmartDevices(entries, m_frame.app().devices().networkDevices(), 1);
    return entries;
}

void FrameParamsHost::suspendPolling()
{
    m_frame.activity().HoldPolling();
}

void FrameParamsHost::resumePolling()
{
    m_frame.activity().ResumePolling();
}

QString FrameParamsHost::resourceFolder() const
{
    return GetAppDirectory();
}

UserPrompts& FrameParamsHost::prompts()
{
    return m_frame.serviceWindows().host().prompts();
}

ParamsWindows::ParamsWindows(CommandFrame& frame)
    : m_frame(frame)
    , m_host(std::make_unique<FrameParamsHost>(frame))
{}

ParamsWindows::~ParamsWindows() = default;

bool ParamsWindows::RunWizard(QWidget* parent, int screen, int screenType)
{
    CScreenParamWizard wizard(*m_host, screen, screenType, parent);
    return wizard.exec() == QDialog::Accepted;
}

void ParamsWindows::OnNewScreen(int screenType)
{
    if (m_frame.activity().isBusy())
        return;
    if (theSystemSettings().askPassword) {
        CPasswordDialog password(&m_frame.frameWindow());
        if (password.exec() != QDialog::Accepted)
            return;
    }
    RunWizard(&m_frame.frameWindow(), -1, screenType);
}
