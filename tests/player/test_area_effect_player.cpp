#include "player/effects/area_effect_player.h"
#include "tests/player/area_block_support.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace blocktest;
using Kind = PlayerStep::Kind;

const AreaGeometry kPlayedArea{13, 0, 10, 3};
constexpr int kW = 10;

// A cycle as the player played it: its steps, and the display once its display steps were drawn.
struct Cycle
{
    std::vector<PlayerStep> steps;
    Picture shown;
    int displaySteps() const
    {
        return int(std::count_if(steps.begin(), steps.end(),
                                 [](const PlayerStep& s) { return s.kind == Kind::Display; }));
    }
};

// Plays `count` cycles (and takes the first step of the next). A cycle starts with an idle step,
// a display step 0, or a clear step 0 that no display step came before.
std::vector<Cycle> playCycles(AreaEffectPlayer& player, int count)
{
    std::vector<Cycle> cycles;
    Kind previous = Kind::Idle;
    for (int guard = 0; guard < 100000; ++guard) {
        const PlayerStep step = player.next();
        const bool starts =
            step.kind == Kind::Idle ||
            (step.step == 0 && (step.kind == Kind::Display || previous != Kind::Display));
        if (starts || cycles.empty()) {
            if (int(cycles.size()) == count)
                break;
            cycles.emplace_back();
        }
        cycles.back().steps.push_back(step);
        if (step.kind == Kind::Display)
            cycles.back().shown = picture(player.display());
        previous = step.kind;
    }
    return cycles;
}

Picture marker(int n)
{
    Picture rows(3, std::string(kW, '.'));
    rows[0].replace(0, std::size_t(n), std::size_t(n), '#');
    return rows;
}

Bytes threeMarkedFrames()
{
    return concat(
        {markedFrame(kPlayedArea, 1), markedFrame(kPlayedArea, 2), markedFrame(kPlayedArea, 3)});
}

// A player with the block bytes it plays, which must outlive it.
struct Played
{
    Played(Bytes blockBytes, bool useTextEnd, std::uint32_t seed)
        : bytes(std::move(blockBytes))
        , player(*readAreaDataBlock(bytes, 0).block, useTextEnd, seed)
    {}
    Bytes bytes;
    AreaEffectPlayer player;
};

TEST(AreaEffectPlayer, PlaysEachFrameInDwellsClearsAndReportsTheEndAtTheNextCycle)
{
    Header header;
    header.area = kPlayedArea;
    header.display = 1;
    header.clear = 0;
    header.dwell = 2;
    const Bytes bytes = block(header, threeMarkedFrames());
    Played played(bytes, false, 1);
    AreaEffectPlayer& player = played.player;
    const std::vector<Cycle> cycles = playCycles(player, 5);
    ASSERT_EQ(cycles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Cycle& cycle = cycles[std::size_t(i)];
        ASSERT_EQ(cycle.steps.size(), std::size_t(kW + 1)) << "cycle " << i;
        EXPECT_EQ(cycle.displaySteps(), kW);
        EXPECT_EQ(cycle.shown, marker(i % 3 + 1)) << "cycle " << i;
        EXPECT_EQ(cycle.steps[kW - 1].dwellPasses, 200);
        EXPECT_EQ(cycle.steps[kW].kind, Kind::Clear);
        EXPECT_EQ(cycle.steps[kW].sleep_ms, 1);
        // The third frame ends the block: the next cycle's first step reports it.
        for (std::size_t s = 0; s < cycle.steps.size(); ++s)
            EXPECT_EQ(cycle.steps[s].reportFinished, i == 3 && s == 0) << i << " " << s;
    }
}

TEST(AreaEffectPlayer, Effect203PlaysTheFramesFromTheLastToTheFirstWithoutClearing)
{
    Header header;
    header.area = kPlayedArea;
    header.display = 203;
    header.clear = 0;
    Played played(block(header, threeMarkedFrames()), false, 1);
    AreaEffectPlayer& player = played.player;
    const std::vector<Cycle> cycles = playCycles(player, 4);
    const int expected[] = {3, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cycles[std::size_t(i)].shown, marker(expected[i])) << "cycle " << i;
        EXPECT_EQ(cycles[std::size_t(i)].steps.size(), std::size_t(kW)) << "no clear steps";
        EXPECT_EQ(cycles[std::size_t(i)].steps[0].reportFinished, i == 3);
    }
}

TEST(AreaEffectPlayer, TheTextEndSetsTheDisplayStepsOfTheFrameThatEndsTheBlockOrPage)
{
    const Bytes frames = threeMarkedFrames();
    const Bytes twoPages =
        concat({pageHeader({.display = 1, .frameCount = 2}), markedFrame(kPlayedArea, 1),
                markedFrame(kPlayedArea, 2), pageHeader({.display = 1, .frameCount = 1}),
                markedFrame(kPlayedArea, 3)});
    const struct
    {
        const char* what;
        char mode;
        int display;
        int textEnd;
        bool useTextEnd;
        std::vector<int> steps; // display steps of the first cycles
    } cases[] = {
        {"202 with a text end", '0', 202, 4, true, {kW, kW, 4, kW}},
        {"a text end past the effect's steps", '0', 202, 14, true, {kW, kW, 14}},
        {"not measured", '0', 202, 0xFFFF, true, {kW, kW, kW}},
        {"a player without the text end", '0', 202, 4, false, {kW, kW, kW}},
        {"203 takes the effect's steps", '0', 203, 4, true, {kW, kW, kW, kW}},
        {"paged: the last frame of each page", '1', 1, 4, true, {kW, 4, 4, kW, 4}},
    };
    for (const auto& c : cases) {
        Header header;
        header.mode = c.mode;
        header.area = kPlayedArea;
        header.display = c.display;
        header.textEnd = c.textEnd;
        Played played(block(header, c.mode == '0' ? frames : twoPages), c.useTextEnd, 1);
        const std::vector<Cycle> cycles = playCycles(played.player, int(c.steps.size()));
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(cycles.at(i).displaySteps(), c.steps[i]) << c.what << ", cycle " << i;
    }
    // The text-end frame of 202 moves in only as far as its text reaches.
    Header header;
    header.area = kPlayedArea;
    header.display = 202;
    header.textEnd = 2;
    Played played(block(header, markedFrame(kPlayedArea, 3)), true, 1);
    EXPECT_EQ(playCycles(played.player, 1).at(0).shown[0], "........##");
}

TEST(AreaEffectPlayer, ATextEndOfZeroDrawsNoDisplayStep)
{
    Header header;
    header.area = kPlayedArea;
    header.display = 1;
    header.clear = 8;
    Played played(block(header, markedFrame(kPlayedArea, 3)), true, 1);
    AreaEffectPlayer& player = played.player;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(player.next().kind, Kind::Clear);
}

TEST(AreaEffectPlayer, RandomEffectsAreDrawnAfreshEachCycleFromTheSeed)
{
    Header header;
    header.area = kPlayedArea;
    header.display = 200;
    header.clear = 200;
    const Bytes bytes = block(header, threeMarkedFrames());
    const auto codes = [&](std::uint32_t seed) {
        Played played(bytes, false, seed);
        AreaEffectPlayer& player = played.player;
        std::vector<std::pair<int, int>> drawn;
        for (const Cycle& cycle : playCycles(player, 20)) {
            int clear = -1;
            for (const PlayerStep& step : cycle.steps) {
                if (step.kind == Kind::Clear)
                    clear = step.code;
            }
            drawn.emplace_back(cycle.steps.front().code, clear);
        }
        return drawn;
    };
    const auto first = codes(7);
    EXPECT_EQ(codes(7), first);
    EXPECT_NE(codes(8), first);
    std::set<int> displays;
    std::set<int> clears;
    for (const auto& [display, clear] : first) {
        EXPECT_LT(display, 40);
        EXPECT_LT(clear, 28);
        displays.insert(display);
        clears.insert(clear);
    }
    EXPECT_GT(displays.size(), 5u);
    EXPECT_GT(clears.size(), 5u);
}

TEST(AreaEffectPlayer, AStillPageShowsEachFrameAtOnceWithoutDwellOrClear)
{
    Header header;
    header.mode = '1';
    header.area = kPlayedArea;
    const Bytes data = concat(
        {pageHeader(
             {.display = 5, .clear = 7, .speed = 0, .dwell = 9, .frameCount = 2, .still = true}),
         markedFrame(kPlayedArea, 1), markedFrame(kPlayedArea, 2)});
    Played played(block(header, data), false, 1);
    AreaEffectPlayer& player = played.player;
    for (int n : {1, 2, 1}) {
        const PlayerStep step = player.next();
        EXPECT_EQ(step.kind, Kind::Display);
        EXPECT_EQ(step.code, 0);
        EXPECT_EQ(step.sleep_ms, 0);
        EXPECT_EQ(step.dwellPasses, 0);
        EXPECT_EQ(picture(player.display()), marker(n));
    }
}

TEST(AreaEffectPlayer, ARestartBlanksTheAreaAndStartsAgainAtTheFirstFrame)
{
    Header header;
    header.area = kPlayedArea;
    header.display = 1;
    header.clear = 0;
    Played played(block(header, threeMarkedFrames()), false, 1);
    AreaEffectPlayer& player = played.player;
    // Three whole cycles leave the block's end to be reported; a restart forgets it.
    for (int i = 0; i < 3 * (kW + 1) - 2; ++i)
        player.next();
    player.restart(true);
    EXPECT_EQ(picture(player.display()), marker(0));
    const std::vector<Cycle> cycles = playCycles(player, 4);
    EXPECT_EQ(cycles[0].shown, marker(1));
    EXPECT_FALSE(cycles[0].steps[0].reportFinished);
    EXPECT_TRUE(cycles[3].steps[0].reportFinished);

    // Hidden, it steps on and reports nothing.
    player.restart(false);
    EXPECT_FALSE(player.drawing());
    for (const Cycle& cycle : playCycles(player, 9))
        EXPECT_FALSE(cycle.steps[0].reportFinished);
}

TEST(AreaEffectPlayer, ACycleWithoutStepsIdles)
{
    Header header;
    header.area = kPlayedArea;
    header.display = 77;
    header.clear = 201;
    Played played(block(header, threeMarkedFrames()), false, 1);
    AreaEffectPlayer& player = played.player;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(player.next().kind, Kind::Idle);
    header.mode = 'x';
    Played playedIdle(block(header, threeMarkedFrames()), false, 1);
    AreaEffectPlayer& idle = playedIdle.player;
    EXPECT_EQ(idle.next().kind, Kind::Idle);
}

} // namespace
