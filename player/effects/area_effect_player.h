#pragma once

// Plays one area's data block step by step, without sleeping or threads: each next() draws one
// display or clear step into the display planes and says how long the thread should sleep after
// it, whether the dwell follows, and whether the area has just finished a round of its block.
// The thread around it (area_player_thread.h) blits, sleeps and takes messages; lxtool play-area
// drives it directly.
//
// A cycle loads the next frame (backwards for 203), draws the display steps, then the clear
// steps on an empty picture, and goes on with the next frame or page, for ever. Random effects
// are drawn afresh each cycle from a generator seeded at construction.
//
// The player owns its planes; the block's data stays the caller's and must outlive the player.

#include "player/area_data_block.h"
#include "player/area_planes.h"

#include <cstdint>
#include <random>

struct PlayerStep
{
    enum class Kind {
        Display,
        Clear,
        // A cycle with no steps, or a block with nothing to play: the thread only takes messages.
        Idle,
    };
    Kind kind = Kind::Idle;
    // The effect drawn (a random effect's drawn code) and its step.
    int code = 0;
    int step = 0;
    int sleep_ms = 0;
    // 10 ms passes to wait after the step: the dwell, after the cycle's last display step.
    int dwellPasses = 0;
    // The previous cycle loaded the block's last frame (in play order) while drawing was on:
    // the thread reports (id, 1) before this step.
    bool reportFinished = false;
};

class AreaEffectPlayer
{
public:
    // `useTextEnd`: the text item's variant, which plays the frame that ends the block (or page)
    // in the header's text-end number of display steps.
    AreaEffectPlayer(const AreaDataBlock& block, bool useTextEnd, std::uint32_t seed);

    PlayerStep next();

    // Back to the first frame (or page) with an empty picture; the finished flag is cleared and
    // the current cycle ends. With `drawing` off the player steps on without its picture
    // reaching the screen and reports no finish.
    void restart(bool drawing);
    bool drawing() const { return m_drawing; }

    const AreaPlanes& display() const { return m_display; }
    const AreaDataBlock& block() const { return m_block; }

    static constexpr int kDwellPassesPerSecond = 100;

private:
    const AreaPageHeader& page() const { return m_block.pages[m_page]; }
    bool pageDone() const;
    void loadNextPage();
    void startPage();
    bool loadFrame();
    void startCycle();
    PlayerStep drawStep();

    AreaDataBlock m_block;
    bool m_useTextEnd = false;
    std::mt19937 m_random;
    AreaPlanes m_display;
    AreaPlanes m_source;

    std::size_t m_page = 0;
    int m_nextFrame = 0;    // index within the page of the frame the next cycle loads
    int m_framesPlayed = 0; // frames of the current page loaded so far (paged blocks)
    bool m_pageStarted = false;
    AreaEffects m_effects; // the current page's, with the continuous moves' clear of 201

    int m_displayCode = 0; // this cycle's codes and step counts
    int m_clearCode = 0;
    int m_displaySteps = 0;
    int m_clearSteps = 0;
    int m_position = 0; // the next step of the cycle: display steps, then clear steps
    bool m_inCycle = false;
    bool m_finished = false;
    bool m_drawing = true;
};
