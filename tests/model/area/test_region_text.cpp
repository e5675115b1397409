#include "model/project/program.h"
#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_text.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/area/region_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using fakeplugins::takeCalls;
using testsupport::AreaBench;
using testsupport::AreaKeys;
using testsupport::blockOf;

const TextItemParams& textOf(CRegion& area)
{
    return blockOf<TextItemParams>(area);
}

TEST(TextArea, NewMultiLineAreaStartsAtTheProgramBorderWithItsDefaults)
{
    AreaBench bench(64, 32, 1);
    bench.program->BorderType = 2; // a magic border of 3 dots
    bench.program->WidthMagic = 3;
    auto area = bench.create(2);
    const TextItemParams& p = textOf(*area);
    EXPECT_EQ(p.MultiLine, 1);
    EXPECT_EQ(p.rect.PointX, 3);
    EXPECT_EQ(p.rect.PointY, 3);
    EXPECT_EQ(p.rect.AreaW, 32);
    EXPECT_EQ(p.rect.AreaH, 16);
    EXPECT_EQ(p.ShowTime, 30);
    EXPECT_EQ(p.ClearMode, 201);
    EXPECT_EQ(p.ClearTime, 20);
    EXPECT_EQ(p.DwellTime, 3);
    EXPECT_EQ(p.VAlign, 1);
    EXPECT_EQ(p.border.SpeedMagic, 9);
    EXPECT_EQ(p.background.useBG, 1);
    EXPECT_EQ(p.currentPage, 1);
    EXPECT_EQ(textOf(*bench.create(1)).MultiLine, 0);

    // Written at once, without the keys the plug-in would own.
    const AttributeNode& node = *area->node();
    EXPECT_EQ(nodeText(node, u"ShowTime"_s), u"30");
    EXPECT_EQ(nodeText(node, u"MultiLine"_s), u"1");
    EXPECT_FALSE(node.attributes().contains(u"Content"_s));
    EXPECT_FALSE(node.attributes().contains(u"DataLength"_s));
}

TEST(TextArea, StoredValuesOutsideTheirRangesAreReplaced)
{
    struct Case
    {
        const char* name;
        AreaKeys keys;
        std::function<int(const TextItemParams&)> field;
        int expected;
    };
    const auto showTime = [](const TextItemParams& p) { return p.ShowTime; };
    const auto width = [](const TextItemParams& p) { return p.rect.AreaW; };
    const auto typeMagic = [](const TextItemParams& p) { return p.border.TypeMagic; };
    const auto pureColour = [](const TextItemParams& p) { return p.border.ColorPurityMagic; };
    const Case cases[] = {
        {"show time 0", {{u"ShowTime"_s, u"0"_s}}, showTime, 15},
        {"show time missing", {}, showTime, 15},
        {"show time 200", {{u"ShowTime"_s, u"200"_s}}, showTime, 200},
        {"clear mode 205", {{u"ClearMode"_s, u"205"_s}}, [](auto& p) { return p.ClearMode; }, 201},
        {"dwell 256", {{u"DwellTime"_s, u"256"_s}}, [](auto& p) { return p.DwellTime; }, 3},
        {"width 8 below the minimum", {{u"AreaW"_s, u"8"_s}}, width, 32},
        {"height 8", {{u"AreaH"_s, u"8"_s}}, [](auto& p) { return p.rect.AreaH; }, 8},
        {"left of the screen", {{u"PointX"_s, u"-1"_s}}, [](auto& p) { return p.rect.PointX; }, 0},
        // Every border type and every pure colour the border dialog offers survives.
        {"tricolour border", {{u"TypeMagic"_s, u"3"_s}}, typeMagic, 3},
        {"border type 4", {{u"TypeMagic"_s, u"4"_s}}, typeMagic, 0},
        {"seventh pure colour", {{u"ColorPurityMagic"_s, u"6"_s}}, pureColour, 6},
        {"pure colour 7", {{u"ColorPurityMagic"_s, u"7"_s}}, pureColour, 0},
        {"border speed 101",
         {{u"SpeedMagic"_s, u"101"_s}},
         [](auto& p) { return p.border.SpeedMagic; },
         9},
        {"vertical alignment 4", {{u"VAlign"_s, u"4"_s}}, [](auto& p) { return p.VAlign; }, 1},
        {"stroke colour 8", {{u"StrokeColor"_s, u"8"_s}}, [](auto& p) { return p.StrokeColor; }, 0},
        {"ticked 5", {{u"bIsSelect"_s, u"5"_s}}, [](auto& p) { return p.bIsSelect; }, 0},
        {"multi-line 5 is a flag",
         {{u"MultiLine"_s, u"5"_s}},
         [](auto& p) { return p.MultiLine; },
         1},
        {"background 2 as stored",
         {{u"useBG"_s, u"2"_s}},
         [](auto& p) { return p.background.useBG; },
         2},
        {"image count keeps its low byte",
         {{u"bgImgCount"_s, u"300"_s}},
         [](auto& p) { return p.background.bgImgCount; },
         44},
        {"reserved length 101",
         {{u"BorderDataLength"_s, u"101"_s}},
         [](auto& p) { return p.border.BorderDataLength; },
         0},
        {"background colour 101",
         {{u"indexBackgroundColor"_s, u"101"_s}},
         [](auto& p) { return p.indexBackgroundColor; },
         0},
    };
    for (const Case& c : cases) {
        AreaBench bench(128, 64, 1);
        auto area = bench.load(1, c.keys);
        EXPECT_EQ(c.field(textOf(*area)), c.expected) << c.name;
    }
}

TEST(TextArea, IsFittedIntoTheScreenLessTheProgramBorder)
{
    struct Case
    {
        const char* name;
        int programBorder;
        int x, width;
        int expectedX, expectedWidth;
    };
    const Case cases[] = {
        {"inside", 0, 10, 32, 10, 32},
        {"cut at the right edge", 0, 60, 32, 60, 4},
        {"at the right edge", 0, 64, 32, 0, 64},
        {"cut at the border", 2, 60, 32, 60, 2},
        {"less than a dot left", 2, 62, 32, 0, 62},
    };
    for (const Case& c : cases) {
        AreaBench bench(64, 32, 1);
        bench.program->BorderType = 2;
        bench.program->WidthMagic = c.programBorder;
        auto area = bench.load(1, {{u"PointX"_s, QString::number(c.x)},
                                   {u"PointY"_s, QString::number(c.programBorder)},
                                   {u"AreaW"_s, QString::number(c.width)}});
        EXPECT_EQ(area->GetX(), c.expectedX) << c.name;
        EXPECT_EQ(area->GetWidth(), c.expectedWidth) << c.name;
    }
}

// With the text plug-in loaded.
class TextAreaWithPlugin : public testing::Test
{
protected:
    void SetUp() override { takeCalls(); }

    CItemPluginHost host{fakeplugins::pluginFolder()};
    fakeplugins::FakeItemControl scribelet{u"Scribelet"_s};
    AreaBench bench{128, 32, 1};
};

TEST_F(TextAreaWithPlugin, BlobsAreSizedFromTheirTextInBuffersOfThePlugin)
{
    auto area = bench.load(1, {{u"Content"_s, u"0010020035"_s}, // 10 characters
                               {u"DataLength"_s, u"7"_s},
                               {u"CustomerBorderData"_s, u"255000"_s},
                               {u"CustomerBorderDataLength"_s, u"9"_s}});
    const TextItemParams& p = textOf(*area);
    ASSERT_NE(p.Content, nullptr);
    EXPECT_EQ(p.DataLength, 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p.Content), 3), QByteArray("\1\2\3", 3));
    ASSERT_NE(p.border.CustomerBorderData, nullptr);
    EXPECT_EQ(p.border.CustomerBorderDataLength, 2);
    EXPECT_EQ(p.border.CustomerBorderData[0], 255);
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("Scribelet AllocBuffer 3 1", "Scribelet AllocBuffer 2 2"));

    // The area frees both through the plug-in, each with its own allocation kind, once the
    // editor no longer holds the block.
    area.reset();
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("Scribelet LoadItem unbind", "Scribelet FreeBuffer 1",
                                     "Scribelet FreeBuffer 2"));
    EXPECT_EQ(scribelet.outstandingBuffers(), 0);
}

TEST_F(TextAreaWithPlugin, SavingWritesTheBlobsAndTheirLengths)
{
    auto area = bench.load(2, {{u"Content"_s, u"072105"_s}, {u"CustomerBorderData"_s, u"001"_s}});
    area->SaveToNode();
    const AttributeNode& node = *area->node();
    EXPECT_EQ(nodeText(node, u"Content"_s), u"072105");
    EXPECT_EQ(nodeText(node, u"DataLength"_s), u"2");
    EXPECT_EQ(nodeText(node, u"CustomerBorderData"_s), u"001");
    EXPECT_EQ(nodeText(node, u"CustomerBorderDataLength"_s), u"1");

    // An area without text writes neither text key; the border pattern is always written.
    auto empty = bench.create(1);
    EXPECT_FALSE(empty->node()->attributes().contains(u"Content"_s));
    EXPECT_FALSE(empty->node()->attributes().contains(u"DataLength"_s));
    EXPECT_EQ(nodeText(*empty->node(), u"CustomerBorderData"_s), u"");
    EXPECT_EQ(nodeText(*empty->node(), u"CustomerBorderDataLength"_s), u"0");
}

TEST_F(TextAreaWithPlugin, ABorderPatternLongerThanItsRangeIsDroppedWhole)
{
    auto area = bench.load(1, {{u"CustomerBorderData"_s, QString(3 * 4097, u'1')}});
    EXPECT_EQ(textOf(*area).border.CustomerBorderData, nullptr);
    EXPECT_EQ(textOf(*area).border.CustomerBorderDataLength, 0);
    EXPECT_EQ(scribelet.outstandingBuffers(), 0);
}

TEST_F(TextAreaWithPlugin, ReloadingFreesTheBuffersOfTheEarlierLoad)
{
    auto area = bench.load(1, {{u"Content"_s, u"001"_s}});
    area->LoadFromNode(*area->node(), false);
    EXPECT_EQ(scribelet.outstandingBuffers(), 1);
    area->LoadFromNode(*area->node(), true);
    EXPECT_EQ(scribelet.outstandingBuffers(), 0);
    EXPECT_EQ(textOf(*area).Content, nullptr);
}

TEST(TextArea, WithoutItsPluginTheStoredBlobsStayInTheNode)
{
    AreaKeys saved;
    {
        // What the program wrote while the plug-in was there.
        CItemPluginHost host(fakeplugins::pluginFolder());
        AreaBench bench;
        auto area = bench.load(1, {{u"Content"_s, u"072105"_s},
                                   {u"CustomerBorderData"_s, u"001002"_s},
                                   {u"ShowTime"_s, u"40"_s}});
        area->SaveToNode();
        for (const auto& [key, value] : area->node()->attributes())
            saved.emplace_back(key, value);
    }
    AreaBench bench;
    auto area = bench.load(1, saved);
    const TextItemParams& p = textOf(*area);
    EXPECT_EQ(p.Content, nullptr);
    EXPECT_EQ(p.DataLength, 0);
    EXPECT_EQ(p.border.CustomerBorderData, nullptr);
    EXPECT_EQ(p.border.CustomerBorderDataLength, 0);
    EXPECT_EQ(p.ShowTime, 40);

    area->SaveToNode();
    AreaKeys resaved;
    for (const auto& [key, value] : area->node()->attributes())
        resaved.emplace_back(key, value);
    EXPECT_EQ(resaved, saved);
}

} // namespace
