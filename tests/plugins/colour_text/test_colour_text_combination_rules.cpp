// The effect combination editor's rules: new names, adding and committing steps, row numbers
// and the drop-down's depth.

#include "plugins/colour_text/combinations/colour_text_combination_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace colour_text;

TEST(CombinationRules, NewNamesDifferFromEveryRowWhateverTheirOrder)
{
    QStringList names{"Other"};
    for (const char* expected : {"Untitled", "Untitled_1", "Untitled_1_1"}) {
        const QString name = NewCombinationName(names, QStringLiteral("Untitled"));
        EXPECT_EQ(name, QLatin1String(expected));
        names.prepend(name); // the rows' order does not matter
    }
    EXPECT_EQ(NewCombinationName({"Untitled_1", "Untitled"}, QStringLiteral("Untitled")),
              u"Untitled_1_1");
}

TEST(CombinationRules, StepsAreAddedOnlyWhenEveryRowNamesAStyle)
{
    EXPECT_TRUE(MayAddStep({"Fade in", "Wipe"}, QStringLiteral("Unselected")));
    EXPECT_FALSE(MayAddStep({"Fade in", "Unselected"}, QStringLiteral("Unselected")));
    EXPECT_FALSE(MayAddStep({""}, QStringLiteral("Unselected")));
}

TEST(CombinationRules, CommittedStepsReferToTheStylesOfTheirDisplayNames)
{
    const std::vector<MovieStyle> styles{{10, 30, "MovieFadeIn", "Fade in"},
                                         {11, 30, "MovieWipe", "Wipe"}};
    const std::vector<CombinationStep> steps = CommittedSteps(
        {"Wipe", "Unselected", "", "Fade in", "Gone"}, QStringLiteral("Unselected"), styles);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], (CombinationStep{"MovieWipe", 1}));
    EXPECT_EQ(steps[1], (CombinationStep{"MovieFadeIn", 0}));
    EXPECT_EQ(steps[2], (CombinationStep{"Gone", -1}));
}

TEST(CombinationRules, RowNumbersAndDropDownDepth)
{
    EXPECT_EQ(CombinationRowNumber(1), u" 1");
    EXPECT_EQ(CombinationRowNumber(12), u"12");
    EXPECT_EQ(CombinationRowNumber(123), u"123");
    EXPECT_EQ(DropDownDepth(16, 3), 4 * 16);
    EXPECT_EQ(DropDownDepth(16, 20), 11 * 16);
    EXPECT_EQ(DropDownDepth(16, 0), 16);
}

} // namespace
