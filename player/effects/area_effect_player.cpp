#include "player/effects/area_effect_player.h"

#include "player/effects/effect_drawing.h"
#include "player/effects/effect_steps.h"

AreaEffectPlayer::AreaEffectPlayer(const AreaDataBlock& block, bool useTextEnd, std::uint32_t seed)
    : m_block(block)
    , m_useTextEnd(useTextEnd)
    , m_random(seed)
{
    // Planes only for a block that plays: their size is then bounded by the frames present.
    if (m_block.playable()) {
        m_display = AreaPlanes(block.geometry, block.planeCount);
        m_source = AreaPlanes(block.geometry, block.planeCount);
    }
}

PlayerStep AreaEffectPlayer::next()
{
    if (!m_block.playable())
        return {};
    bool report = false;
    if (!m_inCycle) {
        // A hidden player keeps its finish until it is seen again or restarted.
        report = m_finished && m_drawing;
        if (report)
            m_finished = false;
        startCycle();
        if (!m_inCycle) {
            PlayerStep idle;
            idle.reportFinished = report;
            return idle;
        }
    }
    PlayerStep step = drawStep();
    step.reportFinished = report;
    return step;
}

void AreaEffectPlayer::restart(bool drawing)
{
    m_source.clear();
    m_display.clear();
    m_finished = false;
    m_inCycle = false;
    m_pageStarted = false;
    m_page = 0;
    m_drawing = drawing;
}

bool AreaEffectPlayer::pageDone() const
{
    if (!m_pageStarted)
        return true;
    return m_block.mode == AreaDataBlock::kPaged && m_framesPlayed >= page().frameCount;
}

void AreaEffectPlayer::loadNextPage()
{
    if (m_pageStarted)
        m_page = (m_page + 1) % m_block.pages.size();
    startPage();
}

void AreaEffectPlayer::startPage()
{
    m_effects = page().effects;
    // The continuous moves are slices of one long picture: a clear would cut it.
    if (effect::isContinuousMove(m_effects.displayEffect))
        m_effects.clearEffect = effect::kNoClear;
    const bool backwards = effect::playsFramesBackwards(m_effects.displayEffect);
    m_nextFrame = backwards ? page().frameCount - 1 : 0;
    m_framesPlayed = 0;
    m_pageStarted = true;
}

// Loads the next frame into the source planes; true when it ends its page and was loaded
// forwards.
bool AreaEffectPlayer::loadFrame()
{
    const AreaPageHeader& current = page();
    const int index = m_nextFrame;
    m_source.load(m_block.data.data() + current.firstFrame +
                  std::size_t(index) * m_block.frameBytes());
    const bool backwards = effect::playsFramesBackwards(m_effects.displayEffect);
    const int last = current.frameCount - 1;
    const bool endsPage = backwards ? index == 0 : index == last;
    if (backwards)
        m_nextFrame = index == 0 ? last : index - 1;
    else
        m_nextFrame = endsPage ? 0 : index + 1;
    ++m_framesPlayed;
    if (endsPage && m_page + 1 == m_block.pages.size())
        m_finished = true;
    return endsPage && !backwards;
}

void AreaEffectPlayer::startCycle()
{
    if (pageDone())
        loadNextPage();
    const bool endsPageForwards = loadFrame();
    m_displayCode = m_effects.displayEffect;
    m_clearCode = m_effects.clearEffect;
    if (m_displayCode == effect::kRandom)
        m_displayCode = int(m_random() % effect::kDisplayFamilySize);
    if (m_clearCode == effect::kRandom)
        m_clearCode = int(m_random() % effect::kClearFamilySize);
    const int w = m_block.geometry.width;
    const int h = m_block.geometry.height;
    m_displaySteps = effect::stepCount(m_displayCode, w, h);
    m_clearSteps = effect::stepCount(m_clearCode, w, h);
    // The text item's last frame holds text only up to its text end: it moves in no further.
    if (m_useTextEnd && endsPageForwards && m_block.textEnd != kTextEndNotMeasured)
        m_displaySteps = m_block.textEnd;
    m_position = 0;
    m_inCycle = m_displaySteps + m_clearSteps > 0;
}

PlayerStep AreaEffectPlayer::drawStep()
{
    PlayerStep step;
    if (m_position < m_displaySteps) {
        step.kind = PlayerStep::Kind::Display;
        step.code = m_displayCode;
        step.step = m_position;
        step.sleep_ms = m_effects.speed_ms;
        if (m_position == m_displaySteps - 1)
            step.dwellPasses = m_effects.dwell_s * kDwellPassesPerSecond;
        drawEffectStep(m_displayCode, step.step, m_display, m_source);
    } else {
        step.kind = PlayerStep::Kind::Clear;
        step.code = m_clearCode;
        step.step = m_position - m_displaySteps;
        step.sleep_ms = m_effects.clearSpeed_ms;
        // Clearing runs the same routines with an empty picture.
        if (step.step == 0)
            m_source.clear();
        drawEffectStep(m_clearCode, step.step, m_display, m_source);
    }
    if (++m_position >= m_displaySteps + m_clearSteps)
        m_inCycle = false;
    return step;
}
