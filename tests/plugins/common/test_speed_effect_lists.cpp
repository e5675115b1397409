// The item editors' speed and effect lists: the entry a stored speed selects, the list texts,
// and the effect lists read from the language texts.

#include "plugins/common/effect_lists.h"
#include "plugins/common/speed_list.h"

#include "plugin-api/language_texts.h"

#include <gtest/gtest.h>

namespace {

class ListTexts : public LanguageTexts
{
public:
    explicit ListTexts(QList<LanguageTextEntry> entries) { m_entries = std::move(entries); }
};

TEST(SpeedAndEffectLists, StoredSpeedsSelectTheirListEntry)
{
    const std::vector<int>& choices = SpeedChoices();
    ASSERT_EQ(choices.front(), 1);
    ASSERT_EQ(choices.back(), 200);
    struct Case
    {
        int stored;
        int shown;
    };
    // Above 100 down to a multiple of 20, above 10 down to a multiple of 5; nothing below 1.
    const Case cases[] = {{110, 100}, {0, 15},  {-3, 15}, {200, 200}, {250, 200}, {1, 1},
                          {7, 7},     {13, 10}, {97, 95}, {139, 120}, {30, 30},   {100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(choices[std::size_t(SpeedEntryIndex(c.stored))], c.shown);
    }
    const ListTexts texts({{u"Fastest"_qs, {}, u"fastest"_qs}, {u"Slowest"_qs, {}, u"slowest"_qs}});
    const QStringList list = SpeedTexts(texts);
    EXPECT_EQ(list.front(), u"1(fastest)"_qs);
    EXPECT_EQ(list.back(), u"200(slowest)"_qs);
    EXPECT_EQ(list.at(9), u"10"_qs);
    EXPECT_EQ(SpeedOfText(list.front()), 1);
    EXPECT_EQ(SpeedOfText(list.back()), 200);
    EXPECT_EQ(SpeedOfText(u"x"_qs), 0);
}

TEST(SpeedAndEffectLists, EffectListsAreOrderedByCodeWithoutHeadings)
{
    const ListTexts texts({{u"DisplayEffects"_qs, u"200"_qs, u"Random"_qs},
                           {u"DisplayEffects"_qs, u"10"_qs, u"Ten"_qs},
                           {u"DisplayEffects"_qs, u"202"_qs, u"Left"_qs},
                           {u"DisplayEffects"_qs, u"2"_qs, u"Two"_qs},
                           {u"DisplayEffects"_qs, u"2"_qs, u"Two again"_qs},
                           {u"ClearEffects"_qs, u"Effect Move"_qs, u"Move"_qs},
                           {u"ClearEffects"_qs, u"201"_qs, u"None"_qs},
                           {u"ClearEffects"_qs, u"3"_qs, u"Three"_qs}});
    const EffectList display = DisplayEffectList(texts);
    EXPECT_EQ(display.codes, (std::vector<int>{2, 2, 10, 200}));
    EXPECT_EQ(display.names, (QStringList{u"Two"_qs, u"Two again"_qs, u"Ten"_qs, u"Random"_qs}));
    EXPECT_EQ(display.indexOf(10), 2);
    EXPECT_EQ(display.indexOf(202), -1);
    const EffectList clear = ClearEffectList(texts);
    EXPECT_EQ(clear.codes, (std::vector<int>{3, 201}));
    EXPECT_EQ(DisplayEffectName(texts, 202), u"Left"_qs);
    EXPECT_EQ(DisplayEffectName(texts, 203), u"203"_qs);
}

} // namespace
