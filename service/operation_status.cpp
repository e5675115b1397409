#include "service/operation_status.h"

#include "controls/colour_label.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/reply_texts.h"
#include "service/service_host.h"
#include "service/status_colours.h"

namespace {

void show(ServiceHost& host, CColourLabel& statusLine, int kind, const ReplyText& text)
{
    statusLine.SetText(text.text, text.colour(), buttonFaceColour(&statusLine));
    if (kind != int(ReplyTimeoutCode))
        host.endDeviceOperation();
}

} // namespace

void ShowOperationReply(ServiceHost& host, CColourLabel& statusLine, int kind, int result)
{
    show(host, statusLine, kind, DescribeReplyCode(kind, result));
}

void ShowOperationStatus(ServiceHost& host, CColourLabel& statusLine, int kind, int result)
{
    show(host, statusLine, kind, DescribeReplyStatus(result, kind));
}

void ShowSettingReply(ServiceHost& host, CColourLabel& statusLine, int kind, int result,
                      bool secondFamily)
{
    ReplyText text =
        secondFamily ? DescribeReplyStatus(result, kind) : DescribeReplyCode(kind, result);
    if (text.success)
        text.text = operationTimePrefix() + languageText(u"SuccessfullyModified");
    show(host, statusLine, kind, text);
}
