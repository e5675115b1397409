#include "swf/reading/swf_container.h"

#include "swf/reading/byte_reader.h"
#include "swf/reading/decompress.h"

namespace swf {

namespace {

constexpr qsizetype HeaderBytes = 8;
// ZWS: after the 8-byte header, the packed length (4 bytes) and the LZMA properties (5 bytes).
constexpr qsizetype ContainerLzmaPropertyBytes = 5;

SwfContainer refused(SwfError error)
{
    SwfContainer container;
    container.error = error;
    return container;
}

// A plain movie: the declared length may be shorter than the file (bytes after it are ignored),
// never longer.
SwfContainer readPlain(SwfContainer container, const QByteArray& file)
{
    if (container.declaredLength > quint64(file.size()))
        return refused(SwfError::LengthMismatch);
    container.body = file.mid(HeaderBytes, qsizetype(container.declaredLength) - HeaderBytes);
    return container;
}

SwfContainer readZlib(SwfContainer container, const QByteArray& file)
{
    const qsizetype unpacked = qsizetype(container.declaredLength) - HeaderBytes;
    const std::optional<QByteArray> body =
        inflateZlib(file.constData() + HeaderBytes, file.size() - HeaderBytes, unpacked);
    if (!body)
        return refused(SwfError::BadZlibStream);
    if (body->size() != unpacked)
        return refused(SwfError::LengthMismatch);
    container.body = *body;
    return container;
}

SwfContainer readLzma(SwfContainer container, const QByteArray& file)
{
    ByteReader reader(file);
    reader.skip(HeaderBytes);
    const uint32_t packedLength = reader.u32();
    const QByteArray properties = reader.bytes(ContainerLzmaPropertyBytes);
    if (!reader.ok())
        return refused(SwfError::TruncatedHeader);
    // Some writers count the properties in the packed length; the data is what follows them,
    // up to the end of the file.
    if (packedLength > quint64(reader.remaining()) + ContainerLzmaPropertyBytes)
        return refused(SwfError::LengthMismatch);
    const qsizetype unpacked = qsizetype(container.declaredLength) - HeaderBytes;
    const std::optional<QByteArray> body = unpackLzma(
        properties.constData(), file.constData() + reader.position(), reader.remaining(), unpacked);
    if (!body)
        return refused(SwfError::BadLzmaStream);
    container.body = *body;
    return container;
}

} // namespace

SwfContainer readSwfContainer(const QByteArray& file)
{
    if (file.size() < 3)
        return refused(SwfError::TruncatedHeader);
    SwfContainer container;
    if (file.startsWith("FWS"))
        container.compression = SwfCompression::None;
    else if (file.startsWith("CWS"))
        container.compression = SwfCompression::Zlib;
    else if (file.startsWith("ZWS"))
        container.compression = SwfCompression::Lzma;
    else
        return refused(SwfError::NotSwf);
    ByteReader reader(file);
    reader.skip(3);
    container.version = reader.u8();
    container.declaredLength = reader.u32();
    if (!reader.ok())
        return refused(SwfError::TruncatedHeader);
    if (container.declaredLength < HeaderBytes)
        return refused(SwfError::LengthMismatch);
    if (container.declaredLength > quint64(MaxUnpackedMovieBytes))
        return refused(SwfError::TooLarge);
    switch (container.compression) {
    case SwfCompression::None:
        return readPlain(container, file);
    case SwfCompression::Zlib:
        return readZlib(container, file);
    case SwfCompression::Lzma:
        return readLzma(container, file);
    }
    return refused(SwfError::NotSwf);
}

} // namespace swf
