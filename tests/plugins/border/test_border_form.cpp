// The border window's logic without the window: the lists it offers, the width check, what
// StoreSettings writes, and a new custom pattern.

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_params_common.h"
#include "plugins/border/border_form.h"
#include "plugins/border/border_render.h"
#include "tests/plugins/border/border_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace border;
using bordertest::customPattern;
using bordertest::TestTexts;

namespace {

BorderSettings areaOf(int width, int height)
{
    BorderSettings settings;
    settings.enabled = 1;
    settings.areaWidth = width;
    settings.areaHeight = height;
    return settings;
}

// A custom pattern block of the record's own, as AllocBuffer hands it out.
std::uint8_t* blockOf(const QByteArray& bytes)
{
    auto* block = static_cast<std::uint8_t*>(AllocBuffer(int(bytes.size()), 0));
    std::memcpy(block, bytes.constData(), size_t(bytes.size()));
    return block;
}

TEST(BorderForm, ColoursFollowTheScreensColourType)
{
    EXPECT_EQ(colourCount(2), 7);
    EXPECT_EQ(colourCount(1), 3);
    EXPECT_EQ(colourCount(0), 1);
    EXPECT_EQ(colourCount(3), 0);
    EXPECT_EQ(colourCount(-1), 0);

    const TestTexts texts;
    const QList<ColourEntry> all = borderColours(texts, kAllColours);
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[2].text, QStringLiteral("Yellow!"));
    EXPECT_EQ(all[2].rgb, qRgb(255, 255, 0));
    EXPECT_EQ(all[4].rgb, qRgb(255, 0, 255));
    EXPECT_EQ(all[6].text, QStringLiteral("White!"));
    EXPECT_EQ(borderColours(texts, 3).size(), 3);
    EXPECT_TRUE(borderColours(texts, 0).isEmpty());

    // A colour the screen does not have becomes the first, in the record too.
    struct Case
    {
        int colorType;
        int stored;
        int bound;
    };
    for (const Case& c : {Case{0, 5, 0}, Case{1, 2, 2}, Case{1, 3, 0}, Case{2, 6, 6},
                          Case{2, -1, 0}, Case{4, 1, 0}}) {
        BorderSettings settings = areaOf(32, 32);
        settings.colorType = c.colorType;
        settings.colorIndex = c.stored;
        const BorderForm form = formFromSettings(settings, colourCount(c.colorType));
        EXPECT_EQ(form.colorIndex, c.bound) << c.colorType << ", " << c.stored;
        EXPECT_EQ(settings.colorIndex, c.bound) << c.colorType << ", " << c.stored;
    }
}

TEST(BorderForm, EffectsAndSpeeds)
{
    const TestTexts texts;
    const QList<EffectEntry> effects = borderEffects(texts, false);
    ASSERT_EQ(effects.size(), 3);
    EXPECT_EQ(effects[2].text, QStringLiteral("Blink!"));
    EXPECT_EQ(effects[2].value, 2);
    const QList<EffectEntry> noBlink = borderEffects(texts, true);
    ASSERT_EQ(noBlink.size(), 2);
    EXPECT_EQ(noBlink[1].value, 1);
    EXPECT_TRUE(borderEffects(LanguageTexts(), true).isEmpty());

    const QStringList speeds = speedTexts();
    ASSERT_EQ(speeds.size(), kSpeedCount);
    EXPECT_EQ(speeds.first(), QStringLiteral("+9"));
    EXPECT_EQ(speeds[8], QStringLiteral("+1"));
    EXPECT_EQ(speeds[9], QStringLiteral("0"));
    EXPECT_EQ(speeds.last(), QStringLiteral("-9"));
}

// Twice the border's width must stay below the area's width and height.
TEST(BorderForm, APatternTooWideForTheAreaIsRefused)
{
    struct Case
    {
        int mode;
        int index;
        int areaWidth;
        int areaHeight;
        bool accepted;
    };
    const Case cases[] = {
        {kPurityMode, 45, 100, 8, false},    {kPurityMode, 45, 9, 9, true},
        {kPurityMode, 45, 8, 100, false},    {kMotleyMode, 72, 17, 17, true},
        {kMotleyMode, 72, 16, 17, false},    {kTricolorMode, 124, 17, 17, true},
        {kTricolorMode, 124, 17, 16, false}, {kTricolorMode, 0, 3, 3, true},
    };
    for (const Case& c : cases) {
        BorderSettings settings = areaOf(c.areaWidth, c.areaHeight);
        settings.mode = c.mode;
        BorderForm form = formFromSettings(settings, 1);
        EXPECT_EQ(changePattern(form, settings, c.mode, c.index), c.accepted) << c.index;
        const int kept = c.accepted ? c.index : 0;
        const int& stored = c.mode == kPurityMode   ? settings.purityIndex
                            : c.mode == kMotleyMode ? settings.motleyIndex
                                                    : settings.tricolorIndex;
        const int& chosen = c.mode == kPurityMode   ? form.purityIndex
                            : c.mode == kMotleyMode ? form.motleyIndex
                                                    : form.tricolorIndex;
        EXPECT_EQ(stored, kept) << c.index;
        EXPECT_EQ(chosen, kept) << c.index;
    }
}

TEST(BorderForm, ARefusedModeStaysInTheRadioGroupOnly)
{
    BorderSettings settings = areaOf(10, 10);
    settings.tricolorIndex = 124; // 8 dots wide
    BorderForm form = formFromSettings(settings, 1);

    EXPECT_FALSE(changeMode(form, settings, kTricolorMode));
    EXPECT_EQ(form.mode, kTricolorMode);
    EXPECT_EQ(settings.mode, kPurityMode);
    EXPECT_TRUE(changeMode(form, settings, kMotleyMode));
    EXPECT_EQ(settings.mode, kMotleyMode);

    // A custom pattern is as wide as the one shown, none when none is shown.
    EXPECT_TRUE(changeMode(form, settings, kCustomMode));
    form.customHeight = 5;
    EXPECT_FALSE(changeMode(form, settings, kCustomMode));
    EXPECT_EQ(currentBorderWidth(form), 5);

    // The custom pattern is checked as the strip shows it: bytes it cannot show are refused.
    const QRgb red = qRgb(255, 0, 0);
    QByteArray damaged = customPattern(20, 3, red);
    damaged.remove(0, 1);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"no pattern", {}, true},
        {"20 x 7", customPattern(20, 7, red), true},
        {"20 x 8", customPattern(20, 8, red), false},
        {"65 x 10, longer than the strip", customPattern(65, 10, red), false},
        {"65 x 1, longer than the strip", customPattern(65, 1, red), false},
        {"bytes short of a row", damaged, false},
    };
    for (const Case& c : cases) {
        BorderSettings area = areaOf(16, 16);
        if (!c.bytes.isEmpty()) {
            area.customData = blockOf(c.bytes);
            area.customLength = std::int32_t(c.bytes.size());
        }
        BorderForm custom = formFromSettings(area, 1);
        EXPECT_EQ(changeMode(custom, area, kCustomMode), c.accepted) << c.what;
        EXPECT_EQ(area.mode, c.accepted ? kCustomMode : kPurityMode) << c.what;
        delete[] area.customData;
    }
}

TEST(BorderForm, StoreSettingsDerivesWidthAndLengthFromThePattern)
{
    const QByteArray custom = customPattern(20, 3, qRgb(0, 255, 0));
    QByteArray damaged = custom;
    damaged.remove(0, 1);
    struct Case
    {
        const char* what;
        int mode;
        int index;
        QByteArray customBytes;
        int width;
        int length;
    };
    const Case cases[] = {
        {"purity 45", kPurityMode, 45, {}, 4, 64},
        {"purity 106, wider than the list", kPurityMode, 106, {}, 12, 64},
        {"purity outside the catalogue", kPurityMode, 110, {}, 0, 0},
        {"motley 73", kMotleyMode, 73, {}, 9, 64},
        {"tricolour 124", kTricolorMode, 124, {}, 8, 32},
        {"tricolour 130", kTricolorMode, 130, {}, 9, 40},
        {"tricolour 135", kTricolorMode, 135, {}, 9, 41},
        {"tricolour outside the catalogue", kTricolorMode, 140, {}, 0, 40},
        {"custom 20 x 3", kCustomMode, 0, custom, 3, 20},
        {"custom without bytes", kCustomMode, 0, {}, 0, 0},
        {"custom bytes short of a row", kCustomMode, 0, damaged, 0, 0},
        {"custom longer than the strip", kCustomMode, 0, customPattern(65, 10, qRgb(0, 255, 0)), 0,
         0},
    };
    for (const Case& c : cases) {
        BorderSettings settings = areaOf(64, 64);
        settings.mode = c.mode;
        settings.purityIndex = settings.motleyIndex = settings.tricolorIndex = c.index;
        settings.width = settings.length = -7;
        if (!c.customBytes.isEmpty()) {
            settings.customData = blockOf(c.customBytes);
            settings.customLength = std::int32_t(c.customBytes.size());
        }
        storeForm(formFromSettings(settings, 1), settings);
        EXPECT_EQ(settings.width, c.width) << c.what;
        EXPECT_EQ(settings.length, c.length) << c.what;
        delete[] settings.customData;
    }

    // A custom pattern whose block is gone but whose length is not keeps the record's size.
    BorderSettings lost = areaOf(64, 64);
    lost.mode = kCustomMode;
    lost.customLength = 30;
    lost.width = 3;
    lost.length = 20;
    storeForm(formFromSettings(lost, 1), lost);
    EXPECT_EQ(lost.width, 3);
    EXPECT_EQ(lost.length, 20);
}

TEST(BorderForm, StoreSettingsWithoutBorderStoresTheChoicesOnly)
{
    BorderSettings settings = areaOf(64, 64);
    settings.enabled = 0;
    settings.width = settings.length = 5;
    BorderForm form;
    form.mode = kTricolorMode;
    form.purityIndex = 3;
    form.motleyIndex = 4;
    form.tricolorIndex = 130;
    form.colorIndex = 2;
    form.speed = 18;
    form.effect = 1;
    storeForm(form, settings);
    EXPECT_EQ(settings.width, 0);
    EXPECT_EQ(settings.length, 0);
    EXPECT_EQ(settings.mode, kTricolorMode);
    EXPECT_EQ(settings.purityIndex, 3);
    EXPECT_EQ(settings.motleyIndex, 4);
    EXPECT_EQ(settings.tricolorIndex, 130);
    EXPECT_EQ(settings.colorIndex, 2);
    EXPECT_EQ(settings.speed, 18);
    EXPECT_EQ(settings.effect, 1);
}

// The window puts a new block into its record; the area keeps its own block, readable, until the
// record is copied back, which releases it once (the address checker sees a read after the
// release, and a double or missing release).
TEST(BorderForm, ANewCustomPatternReplacesTheAreasBlockWhenCopiedBack)
{
    const QByteArray first = customPattern(10, 2, qRgb(255, 0, 0));
    ItemMagicBorder area;
    area.BorderType = 1;
    area.TypeMagic = kCustomMode;
    area.CustomerBorderData = blockOf(first);
    area.CustomerBorderDataLength = std::int32_t(first.size());
    BorderSettings settings = borderSettingsOf(area, 64, 7, 2);
    BorderForm form = formFromSettings(settings, 1);
    ASSERT_EQ(form.customHeight, 2);

    // 4 rows are too many for an area 7 high; a pattern longer than the strip is not taken.
    EXPECT_EQ(acceptCustomPattern(form, settings, customPattern(10, 4, qRgb(0, 0, 255))),
              CustomPatternOutcome::Refused);
    EXPECT_EQ(acceptCustomPattern(form, settings, customPattern(65, 1, qRgb(0, 0, 255))),
              CustomPatternOutcome::Unchanged);
    EXPECT_EQ(settings.customData, area.CustomerBorderData);
    EXPECT_EQ(form.customHeight, 2);

    const QByteArray next = customPattern(20, 3, qRgb(0, 0, 255));
    EXPECT_EQ(acceptCustomPattern(form, settings, next), CustomPatternOutcome::Stored);
    ASSERT_EQ(settings.customLength, next.size());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(settings.customData), next.size()), next);
    EXPECT_EQ(form.customHeight, 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(area.CustomerBorderData),
                         area.CustomerBorderDataLength),
              first);

    copyBorderWords(settings, area);
    EXPECT_EQ(area.CustomerBorderData, settings.customData);
    copyBorderWords(settings, area); // the same block again: nothing to release
    delete[] area.CustomerBorderData;
}

TEST(BorderForm, TheBorderWordsOfAnAreaTravelInTheRecordAndBack)
{
    std::uint8_t custom[4] = {};
    ItemMagicBorderWidthFirst words;
    int value = 1;
    for (std::int32_t* field :
         {&words.BorderType, &words.TypeMagic, &words.SpeedMagic, &words.EffectMagic,
          &words.IndexPurityMagic, &words.ColorPurityMagic, &words.IndexMotleyMagic,
          &words.WidthMagic, &words.LengthMagic, &words.IndexTricolorMagic, &words.BorderDataLength,
          &words.CustomerBorderDataLength})
        *field = value++;
    words.CustomerBorderData = custom;

    const BorderSettings settings = borderSettingsOf(words, 96, 48, 2);
    EXPECT_EQ(settings.enabled, 1);
    EXPECT_EQ(settings.width, 8);
    EXPECT_EQ(settings.length, 9);
    EXPECT_EQ(settings.tricolorIndex, 10);
    EXPECT_EQ(settings.customData, custom);
    EXPECT_EQ(settings.customLength, 12);
    EXPECT_EQ(settings.areaWidth, 96);
    EXPECT_EQ(settings.areaHeight, 48);
    EXPECT_EQ(settings.colorType, 2);

    ItemMagicBorderWidthFirst back;
    copyBorderWords(settings, back);
    EXPECT_EQ(borderSettingsOf(back, 96, 48, 2), settings);
    ItemMagicBorder textOrder;
    copyBorderWords(settings, textOrder);
    EXPECT_EQ(borderSettingsOf(textOrder, 96, 48, 2), settings);
}

} // namespace
