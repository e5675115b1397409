#include "params/wizard/params_send.h"

#include "controls/colour_label.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/params_host.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/screen_param_block.h"
#include "protocol/packet_type.h"

#include <QDateTime>
#include <QPalette>

namespace {

// The operation of the send routine that takes a screen parameter block.
constexpr int kScreenParametersOperation = 13;
const QColor kReplyColour(30, 153, 67);
const QColor kFailureColour(255, 0, 0);

} // namespace

void SendScreenParams(ParamWizardAccess& wizard, QObject* replyWindow)
{
    wizard.host().sendFile(kScreenParametersOperation, BuildScreenParamBlock(wizard.params()),
                           replyWindow);
    wizard.ApplyToScreen();
}

void ShowParamsStatus(CColourLabel& status, const QString& key, bool success)
{
    ShowParamsText(status,
                   QDateTime::currentDateTime().toString(u">>>HH:mm:ss:") + languageText(key),
                   success);
}

void ShowParamsText(CColourLabel& status, const QString& text, bool success)
{
    QColor background = status.palette().color(QPalette::Button);
    background.setAlpha(255);
    status.SetText(text, success ? kReplyColour : kFailureColour, background);
}

QString ControllerRefusal(ParamsHost& host)
{
    CProjectDocument* document = host.document();
    const CScreen* screen = document ? document->GetScreen(host.selectedScreenIndex()) : nullptr;
    if (!screen)
        return languageKey(u"PleaseSelectAFile");
    if (screen->communicationType == kMediumSerial && !host.hasSerialControllers())
        return languageKey(u"SerialPortIsClosed");
    const bool network =
        screen->communicationType == kMediumRelay || screen->communicationType == kMediumEthernet;
    if (network && !host.hasNetworkControllers())
        return languageKey(u"CannotFindNetWordDrive");
    return {};
}

void ShowParamsReply(ParamsHost& host, CColourLabel& status, const WindowMessage& reply)
{
    QColor background = status.palette().color(QPalette::Button);
    background.setAlpha(255);
    status.SetText(host.replyText(reply), kReplyColour, background);
    // The main frame has ended an operation whose answer did not come in time itself.
    if (reply.wParam != ReplyTimeoutCode)
        host.endDeviceOperation();
}
