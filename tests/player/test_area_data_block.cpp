#include "player/area_data_block.h"
#include "tests/player/area_block_support.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <climits>
#include <cstring>

namespace {

using namespace blocktest;

const AreaGeometry kArea{13, 2, 10, 3}; // 2-byte rows: a frame of one plane is 6 bytes

AreaBlockResult read(const Bytes& bytes, int colourType = 0)
{
    return readAreaDataBlock(bytes, colourType);
}

TEST(AreaDataBlock, RefusesAShortBlockAndAnUnknownColourType)
{
    const Bytes header = block({}, {});
    EXPECT_EQ(read(Bytes(header.begin(), header.begin() + 39)).fault, AreaBlockFault::TooShort);
    EXPECT_EQ(read(Bytes{}).fault, AreaBlockFault::TooShort);
    EXPECT_EQ(read(header, 3).fault, AreaBlockFault::UnknownColourType);
    EXPECT_TRUE(read(header).block.has_value());
}

// More 1-byte frames than an int counts: the count stops at the largest int instead of turning
// negative. The data is mapped, not written, so the test stays small.
TEST(AreaDataBlock, TheFrameCountOfAHugeBlockStaysPositive)
{
    Header header;
    header.area = {0, 0, 1, 1};
    header.dataLength = 0xFFFFFFFFU;
    const Bytes headerBytes = block(header, {});
    const std::size_t size = kAreaHeaderBytes + (std::size_t(1) << 31) + 5;
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(mapped);
    std::memcpy(bytes, headerBytes.data(), kAreaHeaderBytes);
    const auto parsed = readAreaDataBlock({bytes, size}, 0);
    ASSERT_TRUE(parsed.block);
    ASSERT_EQ(parsed.block->pages.size(), 1U);
    EXPECT_EQ(parsed.block->pages[0].frameCount, INT_MAX);
    munmap(mapped, size);
}

TEST(AreaDataBlock, ReadsTheHeader)
{
    Header header;
    header.area = kArea;
    header.display = 17;
    header.speed = 0x1234;
    header.clear = 200;
    header.clearSpeed = 0;
    header.dwell = 0x0102; // only byte 31 counts
    header.textEnd = 0xFFFF;
    const Bytes bytes = block(header, markedFrame(kArea, 1));
    EXPECT_EQ(read(bytes, 2).block->planeCount, 3);
    const auto parsed = read(bytes);
    ASSERT_TRUE(parsed.block);
    const AreaDataBlock& b = *parsed.block;
    EXPECT_EQ(b.mode, '0');
    EXPECT_EQ(b.geometry.x, 13);
    EXPECT_EQ(b.geometry.y, 2);
    EXPECT_EQ(b.geometry.rowBytes(), 2);
    EXPECT_EQ(b.effects.displayEffect, 17);
    EXPECT_EQ(b.effects.speed_ms, 0x1234);
    EXPECT_EQ(b.effects.clearEffect, 200);
    EXPECT_EQ(b.effects.clearSpeed_ms, 1) << "a header speed of 0 plays as 1 ms";
    EXPECT_EQ(b.effects.dwell_s, 2);
    EXPECT_EQ(b.textEnd, 0xFFFF);
    EXPECT_TRUE(b.usesRandomEffects());
}

// Whatever the header claims, only whole frames that are present play.
TEST(AreaDataBlock, SinglePageFramesAreCutToTheBytesPresent)
{
    const Bytes threeFrames =
        concat({markedFrame(kArea, 1), markedFrame(kArea, 2), markedFrame(kArea, 3)});
    const struct
    {
        const char* what;
        std::optional<std::uint32_t> dataLength;
        std::size_t bytesPresent;
        int frames;
    } cases[] = {
        {"as written", std::nullopt, 18, 3},
        {"a data length beyond the block", 0xFFFFFFFF, 18, 3},
        {"a block cut inside the third frame", std::nullopt, 17, 2},
        {"a data length that ends inside a frame", 11, 18, 1},
        {"no whole frame", 5, 18, 0},
    };
    for (const auto& c : cases) {
        Header header;
        header.area = kArea;
        header.dataLength = c.dataLength.value_or(18);
        Bytes bytes = block(header, threeFrames);
        bytes.resize(40 + c.bytesPresent);
        const auto parsed = read(bytes);
        ASSERT_TRUE(parsed.block) << c.what;
        const int frames = parsed.block->playable() ? parsed.block->pages.at(0).frameCount : 0;
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_LE(parsed.block->data.size(), c.bytesPresent) << c.what;
    }
}

TEST(AreaDataBlock, PagesChainUntilTheBlockEnds)
{
    Header header;
    header.mode = '1';
    header.area = kArea;
    const Bytes frame = markedFrame(kArea, 1);
    const Bytes data = concat({
        pageHeader(
            {.display = 1, .clear = 5, .speed = 0, .clearSpeed = 7, .dwell = 3, .frameCount = 2}),
        frame,
        frame,
        pageHeader({.frameCount = 0}), // skipped
        pageHeader(
            {.display = 9, .clear = 9, .speed = 4, .dwell = 9, .frameCount = 1, .still = true}),
        frame,
        pageHeader({.display = 2, .frameCount = 3}), // only two of its frames are present
        frame,
        frame,
    });
    const auto parsed = read(block(header, data));
    ASSERT_TRUE(parsed.block);
    const auto& pages = parsed.block->pages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].effects.displayEffect, 1);
    EXPECT_EQ(pages[0].effects.clearEffect, 5);
    EXPECT_EQ(pages[0].effects.speed_ms, 0) << "a page's speed of 0 stays 0";
    EXPECT_EQ(pages[0].effects.clearSpeed_ms, 7);
    EXPECT_EQ(pages[0].effects.dwell_s, 3);
    EXPECT_EQ(pages[0].frameCount, 2);
    EXPECT_EQ(pages[0].firstFrame, 20u);
    // A still page shows each frame at once, with no dwell and no clear, at its own speed.
    EXPECT_TRUE(pages[1].still);
    EXPECT_EQ(pages[1].effects.displayEffect, 0);
    EXPECT_EQ(pages[1].effects.clearEffect, 201);
    EXPECT_EQ(pages[1].effects.dwell_s, 0);
    EXPECT_EQ(pages[1].effects.speed_ms, 4);
    EXPECT_EQ(pages[1].firstFrame, 20u + 12 + 20 + 20);
    EXPECT_EQ(pages[2].frameCount, 2);

    // A page header cut short ends the chain.
    Bytes cut = block(header, concat({pageHeader({.frameCount = 1}), frame, Bytes(19, 0)}));
    EXPECT_EQ(read(cut).block->pages.size(), 1u);
}

TEST(AreaDataBlock, NothingPlaysForAnUnknownModeOrAnEmptyArea)
{
    Header unknownMode;
    unknownMode.mode = '2';
    EXPECT_FALSE(read(block(unknownMode, Bytes(64, 0xFF))).block->playable());
    Header empty;
    empty.area = {0, 0, 0, 9};
    EXPECT_FALSE(read(block(empty, Bytes(64, 0xFF))).block->playable());
}

} // namespace
