// Arbitrary bytes as one of the replies the program reads from outside; the first byte chooses
// which, the rest is the reply:
//   0 the controller's "HS" read-back reply, also as the file "SCREEN.LXR" a controller leaves on
//     a USB disk;
//   1 a card's address reply;
//   2 the reply words of a multi-screen send, five bytes each (the command, then the window
//     message's parameter, little-endian), for three rows of three frames;
//   3 the effect movie's style list (UTF-8).
// What must hold besides "no crash, no hang":
//   - a read-back reply is taken exactly when it has 27 bytes and opens with "HS", a refused one
//     leaves the record as it was, and the disk file reads as the reply does;
//   - an address reply is taken exactly from 20 bytes on, as texts the card pages accept;
//   - the rows of a send never count more completed or running than were started, and a row
//     that ended takes no further reply;
//   - a style list written back from its styles reads as the same styles.

#include "model/image/screen_reply.h"
#include "model/project/screen_info.h"
#include "model/tree/attribute_node.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"
#include "protocol/network_address_text.h"
#include "service/sending/multi_send.h"
#include "service/sends/card_address.h"
#include "shell/frame/commands/usb_screen_params.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// Every stored field of a screen, to compare two records whole.
AttributeMap fieldsOf(const ScreenInfo& info)
{
    AttributeNode node(0, 0);
    info.WriteKeys(node);
    return node.attributes();
}

void checkScreenReply(std::span<const std::uint8_t> reply)
{
    const std::string bytes(reinterpret_cast<const char*>(reply.data()), reply.size());
    ScreenInfo parsed;
    const bool taken = ParseScreenReply(bytes, &parsed);
    check(taken == (bytes.size() >= 27 && bytes.starts_with("HS")), "a reply taken wrongly");
    if (!taken) {
        check(fieldsOf(parsed) == fieldsOf(ScreenInfo()), "a refused reply changed the record");
    } else {
        check(parsed.cardType != 22, "type 22 was not driven as 24");
        check(parsed.screenType == 0 || bytes.size() >= 225, "a short reply made a cross");
    }

    const QString path = fuzzMemoryFolder().filePath(kScreenParamsFileName);
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()),
          "cannot write the disk file");
    file.close();
    // A file larger than any reply is no parameter file.
    const bool fileTaken = taken && bytes.size() <= 64 * 1024;
    for (const std::optional<ScreenInfo>& read :
         {ReadScreenParamsFile(path), ReadChosenParamsFile(path)}) {
        check(read.has_value() == fileTaken, "the disk file is taken otherwise than the reply");
        if (read)
            check(fieldsOf(*read) == fieldsOf(parsed), "the disk file reads otherwise");
    }
}

void checkAddressReply(std::span<const std::uint8_t> reply)
{
    const QByteArray bytes(reinterpret_cast<const char*>(reply.data()), qsizetype(reply.size()));
    const std::optional<CardAddress> address = parseCardAddressReply(bytes);
    check(address.has_value() == (bytes.size() >= kCardAddressReplyBytes),
          "an address reply taken wrongly");
    if (!address)
        return;
    check(isMacText(address->mac), "the MAC is no MAC text");
    const int offsets[] = {8, 12, 16};
    const QString* texts[] = {&address->ip, &address->mask, &address->gateway};
    for (int i = 0; i < 3; ++i) {
        const auto quad = parseDottedQuad(*texts[i]);
        check(quad && std::memcmp(quad->data(), bytes.constData() + offsets[i], 4) == 0,
              "an address differs from its bytes");
    }
}

void checkSendReplies(std::span<const std::uint8_t> replies)
{
    constexpr int kRows = 3;
    const FrameQueue frames{"first", "second", "last"};
    MultiSendRows rows;
    for (int row = 0; row < kRows; ++row)
        rows.add(multiSendRow(row, frames, "1.2.3.4"));
    int continued[kRows] = {};
    for (std::size_t at = 0; at + 5 <= replies.size(); at += 5) {
        const int command = replies[at];
        std::int32_t word = 0;
        std::memcpy(&word, replies.data() + at + 1, 4);
        const MultiSendReply reply = decodeMultiSendReply(LPARAM(word));
        const bool wasRunning = rows.isRunning(reply.row);
        const MultiSendStep step = rows.onReply(command, reply.row, reply.result);
        check(wasRunning || step.kind == MultiSendStep::Ignored, "an ended row took a reply");
        if (step.kind == MultiSendStep::Continue)
            ++continued[reply.row];
        check(reply.row < 0 || reply.row >= kRows || continued[reply.row] < frames.size(),
              "a row went on past its frames");
        check(rows.completed() + rows.running() <= rows.started(), "rows counted twice");
    }
}

void checkStyleReply(std::span<const std::uint8_t> reply)
{
    using namespace colour_text;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(reply.data()), qsizetype(reply.size()));
    const std::vector<MovieStyle> styles = ParseStyleReply(text);
    QString written;
    for (const MovieStyle& style : styles) {
        check(!style.name.contains(u','), "a style name holds a comma");
        written += QString::number((std::uint32_t(style.period) << 16) | style.frame) + u':' +
                   style.name + u',';
    }
    written += u"end";
    const std::vector<MovieStyle> again = ParseStyleReply(written);
    check(again == styles, "a style list does not read back");
    const QStringList builtIns{QStringLiteral("a"), QStringLiteral("b")};
    check(BuildEffectList(builtIns, styles, {}, CombinationsShown::Always).size() ==
              std::size_t(builtIns.size()) + styles.size(),
          "the effect list lost a style");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> reply(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        checkScreenReply(reply);
        break;
    case 1:
        checkAddressReply(reply);
        break;
    case 2:
        checkSendReplies(reply);
        break;
    default:
        checkStyleReply(reply);
        break;
    }
    return 0;
}
