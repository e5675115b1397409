#pragma once

// The two compressions of a movie: zlib (compressed movies and lossless bitmaps) and LZMA
// (compressed movies of version 13 and later). Both stop at a limit the caller gives and grow
// their output as the data comes, so a small file that claims a large size costs no more memory
// than it really unpacks to.

#include <QByteArray>

#include <optional>

namespace swf {

// Unpacks a zlib stream up to `limit` bytes. The result holds fewer bytes when the stream ends
// first; null when the stream is corrupt or cut short before `limit` bytes.
std::optional<QByteArray> inflateZlib(const char* data, qsizetype size, qsizetype limit);

// Unpacks raw LZMA data (the 5 property bytes, then the stream) into exactly `unpackedSize`
// bytes; null when the stream is corrupt, ends early or asks for too much memory.
std::optional<QByteArray> unpackLzma(const char* properties, const char* data, qsizetype size,
                                     qsizetype unpackedSize);

} // namespace swf
