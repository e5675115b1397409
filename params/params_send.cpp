#include "params/params_send.h"

#include "controls/color_static.h"
#include "params/param_setting_dlg.h"
#include "params/params_host.h"
#include "params/screen_param_block.h"
#include "protocol/packet_type.h"

#include <QPalette>

namespace {

// The operation of the send routine that takes a screen parameter block.
constexpr int kScreenParametersOperation = 13;
const QColor kReplyColour(30, 153, 67);

} // namespace

void SendScreenParams(CParamSettingDlg& wizard, QObject* replyWindow)
{
    wizard.host().sendFile(kScreenParametersOperation, BuildScreenParamBlock(wizard.params()),
                           replyWindow);
    wizard.ApplyToScreen();
}

void ShowParamsReply(ParamsHost& host, CColorStatic& status, const WindowMessage& reply)
{
    QColor background = status.palette().color(QPalette::Button);
    background.setAlpha(255);
    status.SetText(host.replyText(reply), kReplyColour, background);
    // The main frame has ended an operation whose answer did not come in time itself.
    if (reply.wParam != ReplyTimeoutCode)
        host.endDeviceOperation();
}
