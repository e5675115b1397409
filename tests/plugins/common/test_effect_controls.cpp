// The effect settings the text and hypertext pages share, offscreen: picking effects from the
// lists, the still-display and random boxes, and which controls a continuous move shows.

#include "plugin-api/language_texts.h"
#include "plugins/common/effect_controls.h"
#include "plugins/common/ranged_number_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>

namespace {

class FixedTexts : public LanguageTexts
{
public:
    explicit FixedTexts(const QList<LanguageTextEntry>& entries) { m_entries = entries; }
};

class EffectControlsTest : public ::testing::Test
{
protected:
    void build(const EffectControls::Options& options)
    {
        effects.create(&page, new RangedNumberEdit(&page, "HYP_dwellTime"), options,
                       [this] { ++chosen; });
        effects.applyTexts(texts);
        effects.fillEffectLists(texts);
    }
    bool shown(QWidget* control) const { return control->isVisibleTo(&page); }

    FixedTexts texts{{{u"DisplayEffects"_qs, u"200"_qs, u"Random"_qs},
                      {u"DisplayEffects"_qs, u"0"_qs, u"Still"_qs},
                      {u"DisplayEffects"_qs, u"1"_qs, u"Move left"_qs},
                      {u"ClearEffects"_qs, u"201"_qs, u"None"_qs},
                      {u"ClearEffects"_qs, u"1"_qs, u"Out left"_qs},
                      {u"ClearEffects"_qs, u"200"_qs, u"Random"_qs}}};
    QWidget page;
    EffectControls effects;
    int chosen = 0;
};

TEST_F(EffectControlsTest, ListsAndBoxesChooseTheEffects)
{
    build({});
    // Ordered by code: Still, Move left, Random; None is the clear list's last.
    ASSERT_EQ(effects.displayList->count(), 3);
    EXPECT_EQ(effects.stillCheck->text(), u"Still"_qs);

    Q_EMIT effects.displayList->activated(1);
    EXPECT_EQ(effects.displayCode, 1);
    Q_EMIT effects.displayList->activated(7); // no such entry
    EXPECT_EQ(effects.displayCode, 1);
    EXPECT_EQ(chosen, 1);

    effects.randomCheck->click();
    EXPECT_EQ((std::array{effects.displayCode, effects.clearCode}), (std::array{200, 200}));
    EXPECT_EQ(effects.displayList->currentText(), u"Random"_qs);
    effects.stillCheck->click();
    EXPECT_EQ((std::array{effects.displayCode, effects.clearCode}), (std::array{0, 201}));
    EXPECT_EQ(effects.clearList->currentText(), u"None"_qs);
    EXPECT_FALSE(effects.randomCheck->isChecked());
    EXPECT_EQ(chosen, 3);

    // A clear effect other than none leaves still display.
    Q_EMIT effects.clearList->activated(effects.clearEffects.indexOf(1));
    EXPECT_FALSE(effects.stillCheck->isChecked());
    EXPECT_EQ(chosen, 4);
}

TEST_F(EffectControlsTest, AContinuousMoveShowsItsOwnControls)
{
    for (const bool dwellWithLists : {false, true}) {
        EffectControls::Options options;
        options.dwellWithLists = dwellWithLists;
        build(options);
        EXPECT_FALSE(shown(effects.leftRadio));
        effects.showContinuous(true);
        EXPECT_TRUE(shown(effects.leftRadio));
        EXPECT_TRUE(shown(effects.continuousSpeedList));
        EXPECT_FALSE(shown(effects.displayList));
        EXPECT_FALSE(shown(effects.stillCheck));
        EXPECT_EQ(shown(effects.dwell), !dwellWithLists);
        effects.showContinuous(false);
        EXPECT_TRUE(shown(effects.dwell));
        EXPECT_FALSE(shown(effects.endToEnd));
    }
}

} // namespace
