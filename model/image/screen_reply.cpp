#include "model/image/screen_reply.h"

#include "model/project/screen_info.h"

namespace {

constexpr std::size_t kShortReplySize = 27;
constexpr std::size_t kCrossReplySize = 225;

int byteAt(const std::string& reply, std::size_t index)
{
    return static_cast<unsigned char>(reply[index]);
}

int wordAt(const std::string& reply, std::size_t index)
{
    return byteAt(reply, index) * 256 + byteAt(reply, index + 1);
}

} // namespace

bool ParseScreenReply(std::string reply, ScreenInfo* out)
{
    if (!out || reply.size() < kShortReplySize || reply[0] != 'H' || reply[1] != 'S')
        return false;
    // Cards of type 22 are driven as type 24.
    if (byteAt(reply, 2) == 22)
        reply[2] = char(24);

    out->cardType = byteAt(reply, 2);
    out->ghosting = byteAt(reply, 3);
    out->useRowDecoder = byteAt(reply, 4);
    out->frequencyIndex = byteAt(reply, 5);
    out->optimize = byteAt(reply, 6);
    out->buttonSetting = byteAt(reply, 7);
    out->clockDelay = byteAt(reply, 8);
    out->unitBoardId = wordAt(reply, 14);
    out->width = wordAt(reply, 18);
    out->height = wordAt(reply, 20);
    out->color = byteAt(reply, 22);
    out->dataPolarity = byteAt(reply, 23);
    out->outputEnablePolarity = byteAt(reply, 24);
    out->scanMode = byteAt(reply, 25);
    out->dataMirror = byteAt(reply, 26);

    if (reply.size() >= kCrossReplySize) {
        out->screenType = byteAt(reply, 200) == 1 ? 1 : 0;
        out->crossTopX = wordAt(reply, 201) / 2;
        out->crossTopY = wordAt(reply, 203);
        out->crossTopWidth = wordAt(reply, 205);
        out->crossTopHeight = wordAt(reply, 207);
        out->crossCenterX = wordAt(reply, 209);
        out->crossCenterY = wordAt(reply, 211);
        out->crossCenterWidth = wordAt(reply, 213);
        out->crossCenterHeight = wordAt(reply, 215);
        out->crossBottomX = wordAt(reply, 217) / 2;
        out->crossBottomY = wordAt(reply, 219);
        out->crossBottomWidth = wordAt(reply, 221);
        out->crossBottomHeight = wordAt(reply, 223);
        // A cross screen needs equal top and bottom widths and a centre at least as wide.
        const bool cross = out->crossTopWidth == out->crossBottomWidth &&
                           out->crossCenterWidth >= 1 &&
                           out->crossCenterWidth >= out->crossTopWidth;
        if (!cross)
            out->screenType = 0;
    }
    return true;
}
