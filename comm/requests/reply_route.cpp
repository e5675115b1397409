#include "comm/requests/reply_route.h"

#include "comm/device_records.h"
#include "protocol/command_codes.h"
#include "protocol/packet_type.h"

namespace {

constexpr int ReadBackCode = 0x04;
constexpr int VersionCode = 0x05;
constexpr int VersionCodeSequenced = 0xA0;
constexpr int DateCode = 0x07;
constexpr int DateCodeSequenced = 0xA2;
constexpr LPARAM WifiPort = -1;

} // namespace

bool isReadBackCode(int dialect, int code)
{
    // The Smart query's answer is the controller's Smart parameter block.
    if (code == ReadBackCode || code == commandCodeIn(dialect, SmartQueryCodes))
        return true;
    if (isSequencedDialect(dialect))
        return code == VersionCodeSequenced || code == DateCodeSequenced;
    return isZeroTailDialect(dialect) && (code == VersionCode || code == DateCode);
}

bool answeredByEach(const ReplyRoute& route, int code)
{
    return route.searchReadBack && !route.tagged && isReadBackCode(route.dialect, code);
}

WindowMessage replyMessage(const ReplyRoute& route, const FrameFields& reply, const ReplyEcho& echo,
                           const QByteArray& address)
{
    const WPARAM code = reply.code;
    const int result = reply.w1;
    if (route.tagged)
        return {WM_MULTI_SEND_REPLY, code, LPARAM(route.tag) << 8 | LPARAM(result & 0xFF), echo};
    if (!isReadBackCode(route.dialect, reply.code))
        return {replyMessageForDialect(route.dialect), code, result, echo};
    const WPARAM size = WPARAM(reply.payload.size());
    if (!route.searchReadBack)
        return {WM_DEVICE_DATA, size, LPARAM(code), reply.payload};
    if (route.dialect == DialectSerial)
        return {WM_FOUND_PORT_CONTROLLER, size, route.port, reply.payload};
    if (route.dialect == DialectWifi)
        return {WM_FOUND_PORT_CONTROLLER, size, WifiPort, reply.payload};
    return {WM_FOUND_NETWORK_CONTROLLER, size, 0, NetworkReadBack{reply.payload, address}};
}

void postReply(const ReplyRoute& route, const FrameFields& reply, const ReplyEcho& echo,
               const QByteArray& address)
{
    WindowMessage message = replyMessage(route, reply, echo, address);
    postMessage(route.window, message.id, message.wParam, message.lParam,
                std::move(message.payload));
}
