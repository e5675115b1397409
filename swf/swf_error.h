#pragma once

// Why a movie was refused or could not be drawn. Every fault of a file comes back as one of
// these; `swfErrorText` gives the short English text that lxtool prints and a caller may show.

namespace swf {

enum class SwfError {
    None,
    FileUnreadable,      // the file cannot be opened or read
    NotSwf,              // no FWS, CWS or ZWS signature
    TruncatedHeader,     // fewer bytes than the header needs
    LengthMismatch,      // the declared length does not match the bytes
    TooLarge,            // a declared uncompressed size over the limit
    BadZlibStream,       // the zlib stream is corrupt or ends early
    BadLzmaStream,       // the LZMA stream is corrupt, ends early or needs too much memory
    TruncatedTag,        // a tag's length runs past the end of its container
    BadTag,              // a tag's fields do not hold together
    BitmapTooLarge,      // a bitmap over the pixel limit, alone or with the others
    BadBitmap,           // bitmap data that cannot be decoded
    TooComplex,          // more frames, outline elements or work than the limits
    NestingTooDeep,      // sprites placed inside each other too deep, or inside themselves
    DisplayListTooLarge, // more objects on show than the limit
    BadFrameSize,        // a frame image size that is not positive or over 16 megapixels
    BadStage             // a stage with no width or height, or with its corners swapped
};

const char* swfErrorText(SwfError error);

} // namespace swf
