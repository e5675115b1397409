// The border window's choices against the ranges an area's store keeps: the last entry of every
// list, chosen as the user chooses it, is what a save and a reload of the area give back.

#include "model/area/params/param_range_table.h"
#include "model/area/params/region_params.h"
#include "model/tree/attribute_node.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/region_records.h"
#include "plugins/border/border_page.h"
#include "tests/plugins/border/border_test_support.h"

#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kAreaSize = 256; // wide enough for every pattern the lists offer

TEST(BorderRanges, TheLastEntryOfEveryListSurvivesAReload)
{
    using Field = std::function<int(const ItemMagicBorder&)>;
    struct Case
    {
        const char* mode;
        const char* list;
        Field stored;
        std::function<int(const BorderSettings&)> chosen;
    };
    const Case cases[] = {
        {"modePurity", "purityList", [](auto& b) { return b.IndexPurityMagic; },
         [](auto& s) { return s.purityIndex; }},
        {"modePurity", "colourList", [](auto& b) { return b.ColorPurityMagic; },
         [](auto& s) { return s.colorIndex; }},
        {"modeMotley", "motleyList", [](auto& b) { return b.IndexMotleyMagic; },
         [](auto& s) { return s.motleyIndex; }},
        {"modeTricolor", "tricolorList", [](auto& b) { return b.IndexTricolorMagic; },
         [](auto& s) { return s.tricolorIndex; }},
        {"modeTricolor", "speedList", [](auto& b) { return b.SpeedMagic; },
         [](auto& s) { return s.speed; }},
        {"modeTricolor", "effectList", [](auto& b) { return b.EffectMagic; },
         [](auto& s) { return s.effect; }},
    };
    bordertest::TestTexts texts;
    bordertest::NoticeCounter owner;
    RegionContext context;
    context.display.nScreenWidth = context.display.nScreenHeight = kAreaSize;
    ParamRangeTable ranges;
    ranges.InitParamRanges();
    const RegionParamsEnv env{context, ranges, nullptr};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<RegionParams> area = makeRegionParams(kSingleLineTextArea);
        AttributeNode node(kSingleLineTextArea, 3);
        area->load(node, true, env);
        auto& params = *static_cast<TextItemParams*>(area->block());
        params.rect = {0, 0, kAreaSize, kAreaSize};
        BorderSettings record = borderSettingsOf(params.border, kAreaSize, kAreaSize, 2);
        record.enabled = 1;
        CDialogBorder window;
        window.LoadSettings(&owner, &texts, &record);
        window.findChild<QRadioButton*>(QLatin1String(c.mode))->click();
        auto* list = window.findChild<QComboBox*>(QLatin1String(c.list));
        ASSERT_NE(list, nullptr);
        const int last = list->count() - 1;
        list->setCurrentIndex(last);
        Q_EMIT list->activated(last);
        window.StoreSettings();
        ASSERT_EQ(c.chosen(record), last); // taken, not refused as too wide
        copyBorderWords(record, params.border);
        area->save(node, env);

        std::unique_ptr<RegionParams> reloaded = makeRegionParams(kSingleLineTextArea);
        reloaded->load(node, false, env);
        EXPECT_EQ(c.stored(static_cast<TextItemParams*>(reloaded->block())->border),
                  c.chosen(record));
    }
}

} // namespace
