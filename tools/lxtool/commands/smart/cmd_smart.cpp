// The Smart parameter block: `smart-block` prints the header a record with the given fields
// writes, `smart-apply` what a block file's header makes of a fresh record.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/smart_record_fields.h"

#include "params/smart/smart_param_block.h"
#include "platform/small_file.h"

namespace {

// Larger than any block a module of 65535 x 65535 LEDs could need is not read.
constexpr qint64 kLargestBlockFile = 64 * 1024 * 1024;

void printAppliedRecord(const CSmartSettings& record, const QByteArray& block)
{
    QTextStream& out = lxtool::out();
    const std::uint8_t* c = record.channelOrder;
    // Bytes print as numbers, not as characters.
    out << "clockIndex " << int(record.clockIndex) << '\n';
    out << "colorType " << int(record.colorType) << '\n';
    out << "dataPolarity " << int(record.dataPolarity) << '\n';
    out << "oePolarity " << int(record.oePolarity) << '\n';
    out << "use138 " << int(record.use138) << '\n';
    out << "channelOrder " << int(c[0]) << ',' << int(c[1]) << ',' << int(c[2]) << ',' << int(c[3])
        << '\n';
    out << "moduleHeight " << record.moduleHeight << '\n';
    out << "moduleWidth " << record.moduleWidth << '\n';
    out << "litRows " << record.litRows << '\n';
    out << "lineCycles " << record.lineCycles << '\n';
    out << "key " << std::uint32_t(SmartBlockKey(block)) << '\n';
    out << "rate " << ComputeRefreshRate(record) << '\n';
    out << "tracing " << (TracingGeometryAccepted(record) ? 1 : 0) << '\n';
}

} // namespace

LXTOOL_COMMAND(printSmartBlock, "smart-block", "[FIELD=VALUE ...]", "",
               "the 48-byte Smart block header of a fresh record with those fields set (key=N "
               "the key written), hexadecimal")
{
    CSmartSettings record;
    std::int32_t key = 0;
    for (const QString& argument : arguments) {
        if (argument.startsWith(u"key=")) {
            bool ok = false;
            key = std::int32_t(argument.mid(4).toUInt(&ok));
            if (!ok)
                return lxtool::usageError(*lxtool::findCommand(QStringLiteral("smart-block")));
        } else if (!lxtool::setSmartRecordField(record, argument)) {
            return lxtool::usageError(*lxtool::findCommand(QStringLiteral("smart-block")));
        }
    }
    lxtool::out() << SmartBlockHeader(record, key).toHex() << '\n';
    return 0;
}

LXTOOL_COMMAND(applySmartBlock, "smart-apply", "FILE", "FILE",
               "a Smart block file applied to a fresh record: its fields, key, refresh rate and "
               "whether the tracing dialog would open; `ignored` (exit 1) under 48 bytes")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("smart-apply")));
    const SmallFileRead block = readSmallRegularFile(arguments[0], kLargestBlockFile);
    if (!block)
        return lxtool::fileNotRead(arguments[0], block.fault);
    CSmartSettings record;
    if (!ApplyParameterBlock(record, block.bytes)) {
        lxtool::out() << "ignored\n";
        return 1;
    }
    printAppliedRecord(record, block.bytes);
    return 0;
}
