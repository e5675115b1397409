// Arbitrary bytes as a Smart parameter file the user picks for a USB disk, or the one the Smart
// settings name. What must hold besides "no crash, no hang":
//   - a payload is found only in a file longer than 30 bytes that opens with "LX" and ends with
//     0xAA, and it is exactly the bytes between the name and the closing byte;
//   - a patched payload keeps its length and the bytes outside the settings' places;
//   - the disk's file is the payload followed by "LX".

#include "protocol/smart_param_file.h"
#include "tests/fuzz/fuzz_check.h"

#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkPatch(const QByteArray& payload)
{
    const SmartPatch patch{1, 2, 3, 4, 5, 0x01020304};
    const std::optional<QByteArray> patched = PatchSmartPayload(payload, patch);
    check(patched.has_value() == (payload.size() >= kSmartPatchedLength),
          "a payload is patched that cannot hold the settings, or one that can is not");
    if (!patched)
        return;
    check(patched->size() == payload.size(), "the patch changed the payload's length");
    check(patched->mid(5, 13) == payload.mid(5, 13) && patched->mid(22) == payload.mid(22),
          "the patch wrote outside the settings' places");
    check(SmartDiskFile(*patched) == *patched + "LX", "the disk's file is not payload and LX");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QByteArray> payload = SmartParamPayload(file);
    if (!payload)
        return 0;
    check(file.size() > 30 && file.startsWith("LX") && file.back() == char(0xAA),
          "a payload was found in a file that is no Smart parameter file");
    const qint64 nameBytes = qFromLittleEndian<quint32>(file.constData() + 2);
    check(payload->size() == file.size() - nameBytes - 7, "the payload's length does not fit");
    check(*payload == file.mid(6 + nameBytes, payload->size()),
          "the payload is not after the name");
    checkPatch(*payload);
    return 0;
}
