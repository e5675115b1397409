#pragma once

// Plays a movie's timeline into a display list: the objects on show by depth, each with its
// matrix and colour transform, and for a sprite its own display list that advances one frame per
// frame of its parent and loops. Going forward only runs the frames in between; going back plays
// again from frame 1, as the display list of frame N is what frames 1..N leave behind. The player
// shares the movie it plays and owns its display lists.

#include "movie.h"
#include "swf_error.h"

#include <map>
#include <memory>

namespace swf {

// The most objects on show at once, in all display lists together.
constexpr qint64 MaxDisplayObjects = 65536;
// The most work one frame of the main timeline may take: sprites inside sprites multiply the
// tags that run, and a frame that asks for more is refused.
constexpr qint64 MaxWorkPerFrame = 1'000'000;

struct TimelineState;

struct DisplayObject
{
    uint16_t characterId = 0;
    QTransform matrix;
    ColorTransform colorTransform;
    bool clipLayer = false;
    std::unique_ptr<TimelineState> sprite; // when the character is a sprite
};

struct TimelineState
{
    const Timeline* timeline = nullptr;
    int frame = 0;                             // 1-based frame on show; 0 before the first
    std::map<uint16_t, DisplayObject> objects; // by depth, drawn lowest first
};

class TimelinePlayer
{
public:
    explicit TimelinePlayer(std::shared_ptr<const Movie> movie);

    const Movie& movie() const { return *m_movie; }
    // Frames of the main timeline; at least 1.
    int totalFrames() const;
    // The frame on show, 1-based; 0 before the first.
    int currentFrame() const { return m_root.frame; }
    // Shows `frame` (held to 1..totalFrames()).
    SwfError gotoFrame(int frame);
    // The next frame; after the last, frame 1 when `loop`, else the last stays.
    SwfError nextFrame(bool loop);
    const TimelineState& root() const { return m_root; }
    // Tags and frame steps run since the player was made: the measure of its work.
    qint64 workDone() const { return m_work; }
    SwfError error() const { return m_error; }

private:
    void reset();
    SwfError advance(TimelineState& state, int level);
    SwfError runFrame(TimelineState& state, int level);
    SwfError apply(TimelineState& state, const ControlTag& control, int level);
    SwfError place(TimelineState& state, const PlaceObject& place, int level);
    SwfError setCharacter(DisplayObject& object, uint16_t id, int level);
    void forget(const DisplayObject& object);
    SwfError failed(SwfError error);

    std::shared_ptr<const Movie> m_movie;
    TimelineState m_root;
    qint64 m_objects = 0;
    qint64 m_work = 0;
    qint64 m_frameWorkStart = 0;
    SwfError m_error = SwfError::None;
};

} // namespace swf
