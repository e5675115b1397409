// Arbitrary bytes as a Smart parameter block from a file or a controller, applied to a fresh
// settings record. What must hold besides "no crash, no hang":
//   - a block under 48 bytes changes nothing, any other is applied, and applying it again changes
//     nothing more;
//   - the record then holds line cycles the controller takes, and lit rows from a given scan;
//   - the refresh rate is never above what the shortest clock period allows, and the tracing
//     dialog opens only for a module it can show;
//   - the block the program writes from the applied record (as when it sends or saves the
//     settings again) makes no change when applied to that record, and gives a fresh record the
//     same module: its height and width, and its lit rows wherever the scan fits its byte.

#include "params/smart/smart_param_block.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

// Every field a block can set. A double or single colour module uses channels 0 and 1 only: its
// block repeats them where channels 2 and 3 would be, so those two are not its own.
auto blockFields(const CSmartSettings& r)
{
    const bool twoChannels = r.colorType == 1 || r.colorType == 2;
    const std::uint8_t* c = r.channelOrder;
    return std::make_tuple(r.clockIndex, r.colorType, r.dataPolarity, r.oePolarity, r.use138, c[0],
                           c[1], twoChannels ? c[0] : c[2], twoChannels ? c[1] : c[3],
                           r.moduleHeight, r.moduleWidth, r.litRows, r.lineCycles);
}

void checkRecord(const CSmartSettings& record, const QByteArray& block)
{
    const std::int32_t* cyclesEnd = std::end(kSmartLineCycles);
    check(std::find(std::begin(kSmartLineCycles), cyclesEnd, record.lineCycles) != cyclesEnd,
          "line cycles the controller does not take");
    const std::uint8_t scan = std::uint8_t(block[13]);
    if (scan != 0 && scan != 0xFF)
        check(record.litRows == record.moduleHeight / scan, "the lit rows do not follow the scan");
    // The shortest period, 32 ns, and at least 1024 cycles of one row.
    check(ComputeRefreshRate(record) <= 1'000'000'000u / (32u * 1024u + 1000u),
          "a refresh rate above what the clock allows");
    if (TracingGeometryAccepted(record))
        check(record.moduleWidth >= 1 && record.moduleWidth <= 64 && record.moduleHeight >= 1 &&
                  record.moduleHeight <= 32,
              "the tracing dialog would open for a module it cannot show");
}

void checkWrittenAgain(const CSmartSettings& record, const QByteArray& block)
{
    const QByteArray written = SmartBlockHeader(record, SmartBlockKey(block));
    check(written.size() == kSmartHeaderBytes, "the written header is not 48 bytes");
    CSmartSettings again = record;
    check(ApplyParameterBlock(again, written), "the written header was not applied");
    check(blockFields(again) == blockFields(record),
          "the written block read back differs from the record it was written from");

    CSmartSettings fresh;
    ApplyParameterBlock(fresh, written);
    check(fresh.moduleHeight == record.moduleHeight && fresh.moduleWidth == record.moduleWidth,
          "the written block does not carry the module's size");
    const int scan = SmartScan(record);
    if (scan > 0 && scan < 0xFF)
        check(fresh.litRows == record.litRows, "the written block does not carry the lit rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
    CSmartSettings record;
    const auto untouched = blockFields(record);
    const bool applied = ApplyParameterBlock(record, block);
    check(applied == (block.size() >= kSmartHeaderBytes), "the length rule was not kept");
    if (!applied) {
        check(blockFields(record) == untouched, "a short block changed the record");
        return 0;
    }
    const auto once = blockFields(record);
    ApplyParameterBlock(record, block);
    check(blockFields(record) == once, "applying a block twice differs from once");

    checkRecord(record, block);
    checkWrittenAgain(record, block);
    return 0;
}
