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

    out->CardType = byteAt(reply, 2);
    out->Ghosting = byteAt(reply, 3);
    out->Use138 = byteAt(reply, 4);
    out->Frequency = byteAt(reply, 5);
    out->Optimize = byteAt(reply, 6);
    out->BtnSetting = byteAt(reply, 7);
    out->ClkDelay = byteAt(reply, 8);
    out->nUnitID = wordAt(reply, 14);
    out->width = wordAt(reply, 18);
    out->height = wordAt(reply, 20);
    out->color = byteAt(reply, 22);
    out->DataPola = byteAt(reply, 23);
    out->OEPola = byteAt(reply, 24);
    out->ScanMode = byteAt(reply, 25);
    out->DataMirror = byteAt(reply, 26);

    if (reply.size() >= kCrossReplySize) {
        out->m_ScreenType = byteAt(reply, 200) == 1 ? 1 : 0;
        out->m_nTopx = wordAt(reply, 201) / 2;
        out->m_nTopy = wordAt(reply, 203);
        out->m_nTopWidth = wordAt(reply, 205);
        out->m_nTopHeight = wordAt(reply, 207);
        out->m_nCenterX = wordAt(reply, 209);
        out->m_nCenterY = wordAt(reply, 211);
        out->m_nCenterWidth = wordAt(reply, 213);
        out->m_nCenterHeight = wordAt(reply, 215);
        out->m_nDownX = wordAt(reply, 217) / 2;
        out->m_nDownY = wordAt(reply, 219);
        out->m_nDownWidth = wordAt(reply, 221);
        out->m_nDownHeight = wordAt(reply, 223);
        // A cross screen needs equal top and bottom widths and a centre at least as wide.
        const bool cross = out->m_nTopWidth == out->m_nDownWidth && out->m_nCenterWidth >= 1 &&
                           out->m_nCenterWidth >= out->m_nTopWidth;
        if (!cross)
            out->m_ScreenType = 0;
    }
    return true;
}
