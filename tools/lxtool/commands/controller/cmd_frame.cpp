// Command frames and transfer series, printed in hex for reviews and for the controller simulator.

#include "tools/lxtool/support/command_registry.h"

#include "platform/small_file.h"
#include "protocol/command_frame.h"
#include "protocol/sequence_number.h"
#include "protocol/transfer_series.h"

#include <algorithm>
#include <optional>

namespace {

// No controller holds a screen image anywhere near this size.
constexpr qint64 kLargestImageFile = qint64(256) << 20;

std::optional<QByteArray> hexOption(const lxtool::ParsedArguments& parsed, const QString& name)
{
    const QString text = parsed.options.value(name).remove(QLatin1Char(' '));
    // ASCII only: QChar::isDigit() would pass other scripts' digits, which fromHex() drops.
    const bool hexDigitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    if (!hexDigitsOnly || text.size() % 2 != 0) {
        lxtool::err() << "lxtool: --" << name << " must be pairs of hexadecimal digits\n";
        return std::nullopt;
    }
    return QByteArray::fromHex(text.toLatin1());
}

// Installs the sequence number given with --seq, if any, for the frames built while it lives.
std::optional<ScopedSequenceSource> fixedSequence(const lxtool::ParsedArguments& parsed, bool& ok)
{
    ok = true;
    if (!parsed.options.contains(QStringLiteral("seq")))
        return std::nullopt;
    const std::optional<int> number = lxtool::numberOption(parsed, QStringLiteral("seq"), 1, 32768);
    if (!number) {
        ok = false;
        return std::nullopt;
    }
    const auto value = std::uint16_t(*number);
    return std::optional<ScopedSequenceSource>(std::in_place, [value] { return value; });
}

} // namespace

LXTOOL_COMMAND(printFrame, "frame",
               "--dialect D --code C [--w0 N --w1 N --w2 N] [--seq N] [--payload HEX]", "",
               "print one command frame in hex (W0 0, W1 0, W2 0x2C00 unless given)")
{
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("dialect"), QStringLiteral("code"), QStringLiteral("w0"),
                    QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("seq"),
                    QStringLiteral("payload")});
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("frame"));
    if (!parsed || !parsed->positional.isEmpty())
        return lxtool::usageError(self);
    const auto dialect = lxtool::numberOption(*parsed, QStringLiteral("dialect"), -1000, 1000);
    const auto code = lxtool::numberOption(*parsed, QStringLiteral("code"), 0, 0xFF);
    const auto w0 = lxtool::numberOption(*parsed, QStringLiteral("w0"), 0, 0xFFFF, 0);
    const auto w1 = lxtool::numberOption(*parsed, QStringLiteral("w1"), 0, 0xFFFF, 0);
    const auto w2 = lxtool::numberOption(*parsed, QStringLiteral("w2"), 0, 0xFFFF, 0x2C00);
    const auto payload = hexOption(*parsed, QStringLiteral("payload"));
    bool sequenceOk = false;
    const auto sequence = fixedSequence(*parsed, sequenceOk);
    if (!dialect || !code || !w0 || !w1 || !w2 || !payload || !sequenceOk)
        return lxtool::usageError(self);

    const QByteArray frame = MakeCommandPacket(*dialect, std::uint8_t(*code), std::uint16_t(*w1),
                                               std::uint16_t(*w2), std::uint16_t(*w0), *payload);
    if (frame.isEmpty()) {
        lxtool::err() << "lxtool: no frame: unknown dialect or payload too long\n";
        return 1;
    }
    lxtool::out() << frame.toHex() << '\n';
    return 0;
}

LXTOOL_COMMAND(printSeries, "series", "IMAGE --dialect D [--seq N] [--header N]", "IMAGE",
               "print the data-transfer series of a screen image, one frame a line in hex")
{
    const auto parsed = lxtool::parseArguments(
        arguments, {QStringLiteral("dialect"), QStringLiteral("seq"), QStringLiteral("header")});
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("series"));
    if (!parsed || parsed->positional.size() != 1)
        return lxtool::usageError(self);
    const SmallFileRead file = readSmallRegularFile(parsed->positional.first(), kLargestImageFile);
    if (!file)
        return lxtool::fileNotRead(parsed->positional.first(), file.fault);
    const QByteArray& image = file.bytes;
    // A compiled screen image gives its header length in bytes 11..12.
    std::optional<int> headerInImage;
    if (image.size() >= 13 && image.startsWith("HS"))
        headerInImage = (std::uint8_t(image[11]) << 8) | std::uint8_t(image[12]);
    const auto dialect = lxtool::numberOption(*parsed, QStringLiteral("dialect"), -1000, 1000);
    const auto header =
        lxtool::numberOption(*parsed, QStringLiteral("header"), 0, 0x7FFFFFFF, headerInImage);
    bool sequenceOk = false;
    const auto sequence = fixedSequence(*parsed, sequenceOk);
    if (!dialect || !header || !sequenceOk) {
        if (!header && !parsed->options.contains(QStringLiteral("header")))
            lxtool::err() << "lxtool: not a screen image; give --header\n";
        return lxtool::usageError(self);
    }

    const TransferSeries series = MakeDataTransferPackets(*dialect, image, *header);
    if (series.frames.isEmpty()) {
        lxtool::err() << "lxtool: no frames: unknown dialect or image too short for its header\n";
        return 1;
    }
    for (const QByteArray& frame : series.frames)
        lxtool::out() << frame.toHex() << '\n';
    return 0;
}
