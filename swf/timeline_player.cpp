#include "timeline_player.h"

#include "control_tags.h"
#include "movie_reader.h"

#include <algorithm>

namespace swf {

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
    while (m_root.frame < target) {
        m_frameWorkStart = m_work;
        if (const SwfError error = advance(m_root, 0); error != SwfError::None)
            return failed(error);
    }
    return SwfError::None;
}

SwfError TimelinePlayer::nextFrame(bool loop)
{
    if (m_root.frame >= totalFrames())
        return loop ? gotoFrame(1) : m_error;
    return gotoFrame(m_root.frame + 1);
}

SwfError TimelinePlayer::failed(SwfError error)
{
    m_error = error;
    reset();
    return error;
}

// The sprites already on show move on first; then the state's own next frame runs, which may place
// new sprites at their first frame.
SwfError TimelinePlayer::advance(TimelineState& state, int level)
{
    if (++m_work - m_frameWorkStart > MaxWorkPerFrame)
        return SwfError::TooComplex;
    for (auto& [depth, object] : state.objects) {
        if (!object.sprite)
            continue;
        if (const SwfError error = advance(*object.sprite, level + 1); error != SwfError::None)
            return error;
    }
    const int frames = int(state.timeline->frames.size());
    if (state.frame < frames) {
        ++state.frame;
        return runFrame(state, level);
    }
    // A movie without frames still shows one, empty; the main timeline never loops here.
    if (&state == &m_root) {
        state.frame = std::max(state.frame, 1);
        return SwfError::None;
    }
    if (frames > 1) {
        for (const auto& [depth, object] : state.objects)
            forget(object);
        state.objects.clear();
        state.frame = 1;
        return runFrame(state, level);
    }
    return SwfError::None;
}

SwfError TimelinePlayer::runFrame(TimelineState& state, int level)
{
    const FrameRange range = state.timeline->frames[size_t(state.frame - 1)];
    ByteReader stream(m_movie->body.constData() + range.begin, range.end - range.begin);
    while (std::optional<TagHeader> header = nextTag(stream)) {
        if (++m_work - m_frameWorkStart > MaxWorkPerFrame)
            return SwfError::TooComplex;
        if (!isControlTag(header->code))
            continue;
        const std::optional<ControlTag> control = readControlTag(header->code, header->body);
        if (!control)
            return SwfError::BadTag;
        if (const SwfError error = apply(state, *control, level); error != SwfError::None)
            return error;
    }
    return SwfError::None;
}

SwfError TimelinePlayer::apply(TimelineState& state, const ControlTag& control, int level)
{
    if (const auto* remove = std::get_if<RemoveObject>(&control)) {
        if (const auto found = state.objects.find(remove->depth); found != state.objects.end()) {
            forget(found->second);
            state.objects.erase(found);
        }
        return SwfError::None;
    }
    return place(state, std::get<PlaceObject>(control), level);
}

SwfError TimelinePlayer::place(TimelineState& state, const PlaceObject& place, int level)
{
    auto found = state.objects.find(place.depth);
    if (place.move && found == state.objects.end())
        return SwfError::None; // nothing there to move
    if (!place.move) {
        if (!place.characterId)
            return SwfError::None;
        if (found != state.objects.end()) {
            forget(found->second);
            state.objects.erase(found);
        }
        if (++m_objects > MaxDisplayObjects)
            return SwfError::DisplayListTooLarge;
        found = state.objects.emplace(place.depth, DisplayObject()).first;
    }
    DisplayObject& object = found->second;
    if (place.matrix)
        object.matrix = *place.matrix;
    if (place.colorTransform)
        object.colorTransform = *place.colorTransform;
    object.clipLayer = object.clipLayer || place.clipLayer;
    if (place.characterId && (!place.move || object.characterId != *place.characterId))
        return setCharacter(object, *place.characterId, level);
    return SwfError::None;
}

SwfError TimelinePlayer::setCharacter(DisplayObject& object, uint16_t id, int level)
{
    if (object.sprite) {
        for (const auto& [depth, child] : object.sprite->objects)
            forget(child);
        object.sprite.reset();
    }
    object.characterId = id;
    const auto sprite = m_movie->sprites.find(id);
    if (sprite == m_movie->sprites.end())
        return SwfError::None;
    if (level + 1 > MaxSpriteNesting)
        return SwfError::NestingTooDeep;
    object.sprite = std::make_unique<TimelineState>();
    object.sprite->timeline = &sprite->second.timeline;
    return advance(*object.sprite, level + 1);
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
