#include "swf/playing/timeline_player.h"

#include "swf/reading/control_tags.h"
#include "swf/reading/movie_reader.h"

#include <algorithm>

namespace swf {

namespace {

// The fields a placement sets on an object already there.
void applyFields(DisplayObject& object, const PlaceObject& place)
{
    if (place.matrix)
        object.matrix = *place.matrix;
    if (place.colorTransform)
        object.colorTransform = *place.colorTransform;
    object.clipLayer = object.clipLayer || place.clipLayer;
    if (place.visible)
        object.visible = *place.visible;
}

} // namespace

TimelinePlayer::TimelinePlayer(std::shared_ptr<const Movie> movie)
    : m_movie(std::move(movie))
{
    reset();
}

int TimelinePlayer::totalFrames() const
{
    return std::max<int>(1, int(m_movie->timeline.frames.size()));
}

void TimelinePlayer::reset()
{
    m_root = TimelineState();
    m_root.timeline = &m_movie->timeline;
    m_objects = 0;
}

SwfError TimelinePlayer::gotoFrame(int frame)
{
    const int target = std::clamp(frame, 1, totalFrames());
    if (m_error != SwfError::None)
        return m_error;
    if (target < m_root.frame)
        reset();
    m_seekWorkStart = m_work;
    while (m_root.frame < target) {
        m_frameWorkStart = m_work;
        if (const SwfError error = advance(m_root, 0, false); error != SwfError::None)
            return failed(error);
    }
    return SwfError::None;
}

SwfError TimelinePlayer::nextFrame(bool loop)
{
    if (m_error != SwfError::None || m_root.frame < totalFrames())
        return gotoFrame(m_root.frame + 1);
    if (!loop)
        return SwfError::None;
    m_seekWorkStart = m_frameWorkStart = m_work;
    if (const SwfError error = advance(m_root, 0, true); error != SwfError::None)
        return failed(error);
    return SwfError::None;
}

SwfError TimelinePlayer::failed(SwfError error)
{
    m_error = error;
    reset();
    return error;
}

SwfError TimelinePlayer::countWork()
{
    ++m_work;
    if (m_work - m_frameWorkStart > MaxWorkPerFrame || m_work - m_seekWorkStart > MaxWorkPerSeek)
        return SwfError::TooComplex;
    return SwfError::None;
}

// The sprites already on show move on first; then the state's own next frame runs, which may place
// new sprites at their first frame. After its last frame a timeline that `loops` goes to frame 1.
SwfError TimelinePlayer::advance(TimelineState& state, int level, bool loops)
{
    if (const SwfError error = countWork(); error != SwfError::None)
        return error;
    for (const uint16_t depth : state.spriteDepths) {
        TimelineState& sprite = *state.objects.at(depth).sprite;
        if (const SwfError error = advance(sprite, level + 1, true); error != SwfError::None)
            return error;
    }
    const int frames = int(state.timeline->frames.size());
    if (state.frame < frames) {
        ++state.frame;
        return runFrame(state, level, false);
    }
    if (loops && frames > 1)
        return loopToStart(state, level);
    // A timeline without frames still shows one, empty.
    state.frame = std::max(state.frame, 1);
    return SwfError::None;
}

// What later frames placed goes; what frame 1 placed stays as it is, its sprites playing on, and
// frame 1's tags run again over it.
SwfError TimelinePlayer::loopToStart(TimelineState& state, int level)
{
    while (!state.laterDepths.empty())
        remove(state, state.objects.find(*state.laterDepths.begin()));
    state.frame = 1;
    return runFrame(state, level, true);
}

SwfError TimelinePlayer::runFrame(TimelineState& state, int level, bool looped)
{
    const FrameRange range = state.timeline->frames[size_t(state.frame - 1)];
    ByteReader stream(m_movie->body.constData() + range.begin, range.end - range.begin);
    while (std::optional<TagHeader> header = nextTag(stream)) {
        if (const SwfError error = countWork(); error != SwfError::None)
            return error;
        if (!isControlTag(header->code))
            continue;
        const std::optional<ControlTag> control = readControlTag(header->code, header->body);
        if (!control)
            return SwfError::BadTag;
        if (const SwfError error = apply(state, *control, level, looped); error != SwfError::None)
            return error;
    }
    return SwfError::None;
}

SwfError TimelinePlayer::apply(TimelineState& state, const ControlTag& control, int level,
                               bool looped)
{
    if (const auto* removal = std::get_if<RemoveObject>(&control)) {
        if (const auto found = state.objects.find(removal->depth); found != state.objects.end())
            remove(state, found);
        return SwfError::None;
    }
    return place(state, std::get<PlaceObject>(control), level, looped);
}

// On a loop, frame 1 placing the character that is still at its depth moves that object back
// where frame 1 put it instead of starting it again.
SwfError TimelinePlayer::place(TimelineState& state, const PlaceObject& place, int level,
                               bool looped)
{
    auto found = state.objects.find(place.depth);
    if (place.move) {
        if (found == state.objects.end())
            return SwfError::None; // nothing there to move
        applyFields(found->second, place);
        if (place.characterId && found->second.characterId != *place.characterId)
            return setCharacter(state, found, *place.characterId, level);
        return SwfError::None;
    }
    if (!place.characterId)
        return SwfError::None;
    if (looped && found != state.objects.end() && found->second.characterId == *place.characterId) {
        DisplayObject& object = found->second;
        object.matrix = QTransform();
        object.colorTransform = ColorTransform();
        object.clipLayer = false;
        object.visible = true;
        applyFields(object, place);
        return SwfError::None;
    }
    if (found != state.objects.end())
        remove(state, found);
    if (++m_objects > MaxDisplayObjects)
        return SwfError::DisplayListTooLarge;
    found = state.objects.emplace(place.depth, DisplayObject()).first;
    if (state.frame > 1)
        state.laterDepths.insert(place.depth);
    applyFields(found->second, place);
    return setCharacter(state, found, *place.characterId, level);
}

SwfError TimelinePlayer::setCharacter(TimelineState& state, Objects::iterator found, uint16_t id,
                                      int level)
{
    DisplayObject& object = found->second;
    if (object.sprite) {
        for (const auto& [depth, child] : object.sprite->objects)
            forget(child);
        object.sprite.reset();
        state.spriteDepths.erase(found->first);
    }
    object.characterId = id;
    const auto sprite = m_movie->sprites.find(id);
    if (sprite == m_movie->sprites.end())
        return SwfError::None;
    if (level + 1 > MaxSpriteNesting)
        return SwfError::NestingTooDeep;
    object.sprite = std::make_unique<TimelineState>();
    object.sprite->timeline = &sprite->second.timeline;
    state.spriteDepths.insert(found->first);
    return advance(*object.sprite, level + 1, true);
}

void TimelinePlayer::remove(TimelineState& state, Objects::iterator found)
{
    forget(found->second);
    state.spriteDepths.erase(found->first);
    state.laterDepths.erase(found->first);
    state.objects.erase(found);
}

// Takes an object that leaves the display list, and everything inside it, off the count.
void TimelinePlayer::forget(const DisplayObject& object)
{
    --m_objects;
    if (!object.sprite)
        return;
    for (const auto& [depth, child] : object.sprite->objects)
        forget(child);
}

} // namespace swf
