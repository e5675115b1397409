#pragma once

// Reads a movie file into the movie model: the container, the stage and frame rate, the
// definitions (shapes, bitmaps, sprites) and the frame ranges of the main and sprite timelines.
// Every limit that keeps a hostile file from costing unbounded time or memory is checked here,
// so that a movie that loads can be played and drawn.

#include "movie.h"
#include "swf_error.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace swf {

// Limits of a movie that is read.
constexpr qint64 MaxTotalBitmapPixels = 64 * 1024 * 1024;
constexpr qint64 MaxFrames = 1024 * 1024;   // all timelines together
// The path elements of all shapes' outlines together, with their styles: as many as one frame
// may draw, so that every shape that loads can be drawn.
constexpr qint64 MaxShapeElements = 4'000'000;
constexpr int MaxSpriteNesting = 64;

struct MovieResult
{
    SwfError error = SwfError::None;
    std::shared_ptr<const Movie> movie; // null on error
};

MovieResult readMovie(const QByteArray& file);
MovieResult readMovieFile(const QString& path);

} // namespace swf
