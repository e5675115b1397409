// The count areas (kind 6): the target time and its six local date fields.

#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "plugin-api/item/item_params_clock.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/area/area_keys_support.h"
#include "tests/support/test_support.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using testsupport::AreaBench;
using testsupport::blockOf;

const TimingItemParams& countOf(CRegion& area)
{
    return blockOf<TimingItemParams>(area);
}

std::array<int, 6> dateOf(const TimingItemParams& p)
{
    return {p.nYear, p.nMonth, p.nDay, p.nHour, p.nMin, p.nSec};
}

TEST(CountArea, NewAreaCountsDownOneDayInDaysAndHours)
{
    testsupport::ScopedTimeZone zone("<+0530>-5:30");
    testsupport::ScopedLanguageName named(u"简体中文"_s);
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    AreaBench bench;
    auto area = bench.create(6);
    const TimingItemParams& p = countOf(*area);
    const qint64 oneDay = 24 * 3600;
    EXPECT_GE(p.Taraget_timing, before + oneDay);
    EXPECT_LE(p.Taraget_timing, QDateTime::currentSecsSinceEpoch() + oneDay);
    // The six date fields are the same moment on the local clock.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(p.Taraget_timing);
    EXPECT_EQ(dateOf(p), (std::array<int, 6>{local.date().year(), local.date().month(),
                                             local.date().day(), local.time().hour(),
                                             local.time().minute(), local.time().second()}));
    EXPECT_EQ(p.Show_Mode_Tinming, 8 | 4);
    EXPECT_EQ(p.TimingMode_timing, 0);
    EXPECT_EQ(p.Language_Tinming, 0);
    EXPECT_EQ(p.strFont_timing, u"宋体");
    EXPECT_EQ(p.FontSize_timing, 9);
    EXPECT_EQ(p.Cumulative_timing, 1);
    EXPECT_EQ(p.background.useBG, 1);
}

TEST(CountArea, TargetsSurviveTheYear2038)
{
    testsupport::ScopedTimeZone utc("UTC");
    struct Case
    {
        const char* name;
        QString stored;
        qint64 target;
        std::array<int, 6> date; // filled from the target: the node has no date keys
    };
    const Case cases[] = {
        {"after 2038", u"4102444800"_s, 4102444800, {2100, 1, 1, 0, 0, 0}},
        {"the last 32-bit second", u"2147483647"_s, 2147483647, {2038, 1, 19, 3, 14, 7}},
        // A file that kept only the low 32 bits reads as it always did.
        {"an older file's wrapped target",
         u"-2147483648"_s,
         -2147483648LL,
         {1901, 12, 13, 20, 45, 52}},
        {"no target", {}, 0, {1970, 1, 1, 0, 0, 0}},
        // Years that no date field can hold: the fields say the local clock cannot express them.
        {"the C library's last year",
         u"67768036191676799"_s,
         67768036191676799,
         {0, 0, 0, -1, -1, -1}},
        {"past every year",
         u"9223372036854775807"_s,
         std::numeric_limits<qint64>::max(),
         {0, 0, 0, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        AreaBench bench;
        auto area = bench.load(6, {{u"Taraget_timing"_s, c.stored}});
        EXPECT_EQ(countOf(*area).Taraget_timing, c.target) << c.name;
        EXPECT_EQ(dateOf(countOf(*area)), c.date) << c.name;
        area->SaveToNode();
        EXPECT_EQ(nodeInt64(*area->node(), u"Taraget_timing"_s), c.target) << c.name;
    }
}

TEST(CountArea, StoredDateFieldsWinUnlessAllAreZero)
{
    testsupport::ScopedTimeZone utc("UTC");
    AreaBench bench;
    const testsupport::AreaKeys zeros = {{u"Taraget_timing"_s, u"86400"_s},
                                         {u"nYear"_s, u"0"_s},
                                         {u"nMonth"_s, u"0"_s},
                                         {u"nDay"_s, u"0"_s},
                                         {u"nHour"_s, u"0"_s},
                                         {u"nMin"_s, u"0"_s},
                                         {u"nSec"_s, u"0"_s}};
    EXPECT_EQ(dateOf(countOf(*bench.load(6, zeros))), (std::array{1970, 1, 2, 0, 0, 0}));
    auto stored = bench.load(6, {{u"Taraget_timing"_s, u"86400"_s}, {u"nSec"_s, u"5"_s}});
    EXPECT_EQ(dateOf(countOf(*stored)), (std::array{0, 0, 0, 0, 0, 5}));
}

TEST(CountArea, PositionsAreSixteenBitsWide)
{
    AreaBench bench;
    auto area = bench.load(6, {{u"FontX_timing"_s, u"-1"_s}, {u"BackY_timing"_s, u"65537"_s}});
    EXPECT_EQ(countOf(*area).FontX_timing, 65535);
    EXPECT_EQ(countOf(*area).BackY_timing, 1);
    area->SaveToNode();
    EXPECT_EQ(nodeText(*area->node(), u"FontX_timing"_s), u"65535");
}

TEST(CountArea, AlignmentIsReadWithTheBlobsOnlyWhileThePluginIsLoaded)
{
    const testsupport::AreaKeys keys = {{u"VAlign_timing"_s, u"2"_s}};
    {
        AreaBench bench;
        EXPECT_EQ(countOf(*bench.load(6, keys)).VAlign_timing, 0);
    }
    CItemPluginHost host(fakeplugins::pluginFolder());
    AreaBench bench;
    EXPECT_EQ(countOf(*bench.load(6, keys)).VAlign_timing, 2);
}

} // namespace
