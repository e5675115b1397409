#pragma once

// Reads a movie file into the movie model: the container, the stage and frame rate, the
// definitions (shapes, bitmaps, sprites) and the frame ranges of the main and sprite timelines.
// The limits of what a movie holds are checked here: its unpacked size, bitmap pixels, frames,
// outline elements and sprite nesting, so that every shape that loads can be drawn. What depends
// on playing is met while playing or drawing, and reported there as TooComplex or
// DisplayListTooLarge: the work to reach a frame, the objects on show, and the outlines and
// pixels one frame draws.

#include "swf/movie.h"
#include "swf/swf_error.h"

#include "platform/small_file.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace swf {

// Limits of a movie that is read.
constexpr qint64 MaxTotalBitmapPixels = 64 * 1024 * 1024;
constexpr qint64 MaxFrames = 1024 * 1024; // all timelines together
// The path elements of all shapes' outlines together, with their styles: as many as one frame
// may draw, so that every shape that loads can be drawn.
constexpr qint64 MaxShapeElements = 4'000'000;
constexpr int MaxSpriteNesting = 64;

struct MovieResult
{
    SwfError error = SwfError::None;
    std::shared_ptr<const Movie> movie;            // null on error
    FileReadFault readFault = FileReadFault::None; // why readMovieFile read no file
};

MovieResult readMovie(const QByteArray& file);
MovieResult readMovieFile(const QString& path);

} // namespace swf
