#pragma once

// The outer layer of a movie file: the signature (FWS plain, CWS zlib, ZWS LZMA), the version,
// the declared length, and the movie's bytes after the 8-byte header, unpacked. Everything the
// tag reader sees has passed through here, so the size limits of unpacking live here too.

#include "swf/swf_error.h"

#include <QByteArray>

#include <cstdint>

namespace swf {

// The largest movie, unpacked, that is read at all.
constexpr qsizetype MaxUnpackedMovieBytes = 256 * 1024 * 1024;
// A file larger than this cannot hold a movie within the unpacked limit: it is not read.
constexpr qint64 MaxMovieFileBytes = MaxUnpackedMovieBytes + 1024 * 1024;

enum class SwfCompression { None, Zlib, Lzma };

struct SwfContainer
{
    SwfError error = SwfError::None;
    SwfCompression compression = SwfCompression::None;
    uint8_t version = 0;
    uint32_t declaredLength = 0; // the whole file unpacked, header included
    QByteArray body;             // the unpacked bytes after the 8-byte header
};

SwfContainer readSwfContainer(const QByteArray& file);

} // namespace swf
