#include "swf/reading/decompress.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace swf {

namespace {

constexpr qsizetype OutputChunk = 256 * 1024;
constexpr int LzmaPropertyBytes = 5;
constexpr uint32_t SmallestDictionary = 4096;
// The decoder's memory: the dictionary is cut to the unpacked size first, so this only refuses
// streams whose own state would not fit.
constexpr uint64_t LzmaMemoryLimit = 320ull * 1024 * 1024;

// Room for the next piece of output, never past `limit`.
qsizetype growOutput(QByteArray& output, qsizetype used, qsizetype limit)
{
    const qsizetype wanted = std::min(limit, used + OutputChunk);
    if (output.size() < wanted)
        output.resize(wanted);
    return wanted - used;
}

// The header of the ".lzma" layout that liblzma reads: the movie's properties with a dictionary
// no larger than the output needs, and the unpacked size.
QByteArray aloneHeader(const char* properties, qsizetype unpackedSize)
{
    QByteArray header(properties, LzmaPropertyBytes);
    uint32_t dictionary = 0;
    for (int i = 0; i < 4; ++i)
        dictionary |= uint32_t(uint8_t(properties[1 + i])) << (8 * i);
    dictionary = std::min<uint64_t>(dictionary,
                                    std::max<uint64_t>(SmallestDictionary, uint64_t(unpackedSize)));
    for (int i = 0; i < 4; ++i)
        header[1 + i] = char((dictionary >> (8 * i)) & 0xFF);
    for (int i = 0; i < 8; ++i)
        header.append(char((uint64_t(unpackedSize) >> (8 * i)) & 0xFF));
    return header;
}

} // namespace

std::optional<QByteArray> inflateZlib(const char* data, qsizetype size, qsizetype limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    QByteArray output;
    qsizetype used = 0;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = uInt(std::min<qsizetype>(size, UINT32_MAX));
    int status = Z_OK;
    while (used < limit && status == Z_OK) {
        const qsizetype room = growOutput(output, used, limit);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + used);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        used += room - qsizetype(stream.avail_out);
    }
    inflateEnd(&stream);
    // Z_BUF_ERROR here means the input ended before the stream did.
    if (status != Z_STREAM_END && used < limit)
        return std::nullopt;
    output.truncate(used);
    return output;
}

std::optional<QByteArray> unpackLzma(const char* properties, const char* data, qsizetype size,
                                     qsizetype unpackedSize)
{
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, LzmaMemoryLimit) != LZMA_OK)
        return std::nullopt;
    const QByteArray header = aloneHeader(properties, unpackedSize);
    QByteArray output;
    qsizetype used = 0;
    lzma_ret status = LZMA_OK;
    // The header first, then the data: two inputs, one decoder.
    for (const auto& [input, length] :
         {std::pair{header.constData(), header.size()}, std::pair{data, size}}) {
        stream.next_in = reinterpret_cast<const uint8_t*>(input);
        stream.avail_in = size_t(length);
        while (status == LZMA_OK && (stream.avail_in > 0 || used < unpackedSize)) {
            const qsizetype room = growOutput(output, used, unpackedSize);
            stream.next_out = reinterpret_cast<uint8_t*>(output.data() + used);
            stream.avail_out = size_t(room);
            status = lzma_code(&stream, LZMA_RUN);
            used += room - qsizetype(stream.avail_out);
            if (status == LZMA_OK && stream.avail_in == 0 && stream.avail_out > 0)
                break; // this input is used up: go on with the next one
        }
    }
    lzma_end(&stream);
    if ((status != LZMA_STREAM_END && status != LZMA_OK) || used != unpackedSize)
        return std::nullopt;
    output.truncate(used);
    return output;
}

} // namespace swf
