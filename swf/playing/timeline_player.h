#pragma once

// Plays a movie's timeline into a display list: the objects on show by depth, each with its
// matrix and colour transform, and for a sprite its own display list that advances one frame per
// frame of its parent and loops. Going forward only runs the frames in between; going back plays
// again from frame 1, as the display list of frame N is what frames 1..N leave behind. A timeline
// that loops (a sprite, or the main timeline while it plays on) goes back to frame 1 without
// starting over: what frame 1 placed stays, with its own sprites playing on. The player shares
// the movie it plays and owns its display lists.

#include "swf/movie.h"
#include "swf/swf_error.h"

#include <map>
#include <memory>
#include <set>

namespace swf {

// The most objects on show at once, in all display lists together.
constexpr qint64 MaxDisplayObjects = 65536;
// The most work one frame of the main timeline may take: sprites inside sprites multiply the
// tags that run, and a frame that asks for more is refused.
constexpr qint64 MaxWorkPerFrame = 1'000'000;
// The most work one call may take to reach the frame it asks for, all frames passed together:
// 30 frames of 65,536 objects fit many times over, a thousand frames of them do not.
constexpr qint64 MaxWorkPerSeek = 16'000'000;

struct TimelineState;

struct DisplayObject
{
    uint16_t characterId = 0;
    QTransform matrix;
    ColorTransform colorTransform;
    bool clipLayer = false;
    bool visible = true;                   // hidden objects, and all inside them, are not drawn
    std::unique_ptr<TimelineState> sprite; // when the character is a sprite
};

struct TimelineState
{
    const Timeline* timeline = nullptr;
    int frame = 0;                             // 1-based frame on show; 0 before the first
    std::map<uint16_t, DisplayObject> objects; // by depth, drawn lowest first
    std::set<uint16_t> spriteDepths;           // the objects that play on with this timeline
    std::set<uint16_t> laterDepths;            // objects placed after frame 1: they go on a loop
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
    // Shows `frame` (held to 1..totalFrames()); TooComplex when getting there needs more than
    // MaxWorkPerSeek.
    SwfError gotoFrame(int frame);
    // The next frame; after the last, frame 1 when `loop` (looping on, not starting over), else
    // the last stays.
    SwfError nextFrame(bool loop);
    const TimelineState& root() const { return m_root; }
    // Tags and frame steps run since the player was made: the measure of its work.
    qint64 workDone() const { return m_work; }
    SwfError error() const { return m_error; }

private:
    using Objects = std::map<uint16_t, DisplayObject>;

    void reset();
    SwfError countWork();
    SwfError advance(TimelineState& state, int level, bool loops);
    SwfError loopToStart(TimelineState& state, int level);
    SwfError runFrame(TimelineState& state, int level, bool looped);
    SwfError apply(TimelineState& state, const ControlTag& control, int level, bool looped);
    SwfError place(TimelineState& state, const PlaceObject& place, int level, bool looped);
    SwfError setCharacter(TimelineState& state, Objects::iterator found, uint16_t id, int level);
    void remove(TimelineState& state, Objects::iterator found);
    void forget(const DisplayObject& object);
    SwfError failed(SwfError error);

    std::shared_ptr<const Movie> m_movie;
    TimelineState m_root;
    qint64 m_objects = 0;
    qint64 m_work = 0;
    qint64 m_frameWorkStart = 0;
    qint64 m_seekWorkStart = 0;
    SwfError m_error = SwfError::None;
};

} // namespace swf
