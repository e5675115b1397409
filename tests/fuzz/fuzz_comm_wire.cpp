// libFuzzer target of the communication library's readers: link frames (whole and from a byte
// stream cut anywhere), reply frames of every dialect and controller descriptions. None may crash,
// and a frame that reads must write back to the same bytes.

#include "comm/controller_description.h"
#include "comm/frame_reader.h"
#include "comm/link_frame.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const std::optional<LinkFrame> frame = decodeLinkFrame(bytes)) {
        if (encodeLinkFrame(*frame) != bytes)
            std::abort();
    }

    // The first byte chooses where a serial line cuts the stream.
    LinkStreamReader reader;
    const qsizetype piece = size > 0 ? data[0] % 17 + 1 : 1;
    for (qsizetype offset = 0; offset < bytes.size(); offset += piece) {
        reader.append(bytes.mid(offset, piece));
        while (reader.next()) {
        }
    }

    for (int dialect = -1; dialect <= 4; ++dialect) {
        const FrameReading reading = readFrame(dialect, bytes);
        if (reading.fault == FrameFault::None && makeFrame(dialect, reading.fields) != bytes)
            std::abort();
        peekFrameCode(dialect, bytes);
    }

    if (const std::optional<ControllerDescription> description = decodeDescription(bytes)) {
        networkDeviceFrom(*description, 1);
        portDeviceFrom(*description, 1, 9600, false);
        cardAddressBytes(*description);
    }
    return 0;
}
