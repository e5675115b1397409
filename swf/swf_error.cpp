#include "swf/swf_error.h"

namespace swf {

const char* swfErrorText(SwfError error)
{
    switch (error) {
    case SwfError::None:
        return "no error";
    case SwfError::FileUnreadable:
        return "the file cannot be read";
    case SwfError::NotSwf:
        return "not a SWF movie (no FWS, CWS or ZWS signature)";
    case SwfError::TruncatedHeader:
        return "the movie header is cut short";
    case SwfError::LengthMismatch:
        return "the declared movie length does not match its bytes";
    case SwfError::TooLarge:
        return "the declared uncompressed size is over 256 MB";
    case SwfError::BadZlibStream:
        return "the zlib stream is corrupt or cut short";
    case SwfError::BadLzmaStream:
        return "the LZMA stream is corrupt, cut short or needs too much memory";
    case SwfError::TruncatedTag:
        return "a tag runs past the end of the movie";
    case SwfError::BadTag:
        return "a tag's fields do not hold together";
    case SwfError::BitmapTooLarge:
        return "a bitmap is over 16 megapixels, or all bitmaps together over the limit";
    case SwfError::BadBitmap:
        return "a bitmap cannot be decoded";
    case SwfError::TooComplex:
        return "the movie has more than 1,048,576 frames or 4,000,000 outline elements in its "
               "shapes, or a frame needs more than 1,000,000 steps to play (16,000,000 to reach "
               "it), or more outlines or pixels than one frame may draw";
    case SwfError::NestingTooDeep:
        return "sprites are nested over 64 deep or inside themselves";
    case SwfError::DisplayListTooLarge:
        return "more than 65,536 objects are on show";
    case SwfError::BadFrameSize:
        return "the frame image size is not positive or is over 16 megapixels";
    case SwfError::BadStage:
        return "the stage is empty or inverted";
    }
    return "unknown error";
}

} // namespace swf
