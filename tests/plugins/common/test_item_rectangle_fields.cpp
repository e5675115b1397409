// The area rectangle's fields: where each arrangement puts them and their captions, and which of
// the fields' signals hand a value on in each way of applying it.

#include "plugin-api/language_texts.h"
#include "plugins/common/item_rectangle_fields.h"
#include "plugins/common/ranged_number_edit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Arrangement = ItemRectangleFields::Arrangement;
using Apply = ItemRectangleFields::Apply;

const std::array<QString, 4> kNames = {QStringLiteral("x"), QStringLiteral("y"),
                                       QStringLiteral("w"), QStringLiteral("h")};

// What reached the page: the field's name and which handler took it.
struct Calls
{
    std::vector<QString> positions;
    std::vector<QString> sizes;
    int confirmed = 0;
};

ItemRectangleFields::Handlers recordingHandlers(Calls& calls)
{
    return {[&calls](QLineEdit* edit, bool) { calls.positions.push_back(edit->objectName()); },
            [&calls](QLineEdit* edit, bool) { calls.sizes.push_back(edit->objectName()); },
            [&calls] { ++calls.confirmed; }};
}

// The fields built on a page of their own, their handlers recording into `calls`.
struct RecordedFields
{
    QWidget page;
    Calls calls;
    ItemRectangleFields fields;

    explicit RecordedFields(const ItemRectangleFields::Options& options)
    {
        fields.create(&page, kNames, recordingHandlers(calls), options);
    }
};

TEST(ItemRectangleFields, EachArrangementPlacesTheFieldsAndTheirCaptions)
{
    struct Case
    {
        Arrangement arrangement;
        std::array<std::pair<int, int>, 4> cells; // row and column of x, y, width, height
        QString widthCaption;
    };
    const Case cases[] = {
        {Arrangement::TwoByTwo, {{{0, 1}, {0, 3}, {1, 1}, {1, 3}}}, QStringLiteral("RegionWidth")},
        {Arrangement::OneColumn,
         {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
         QStringLiteral("RegionWidth:")},
    };
    for (const Case& c : cases) {
        ItemRectangleFields::Options options;
        options.arrangement = c.arrangement;
        RecordedFields built(options);
        ItemRectangleFields& fields = built.fields;
        // No language file: each caption is its key.
        fields.applyTexts(LanguageTexts{});
        RangedNumberEdit* edits[] = {fields.pointX(), fields.pointY(), fields.areaW(),
                                     fields.areaH()};
        for (int i = 0; i < 4; ++i) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            fields.grid()->getItemPosition(fields.grid()->indexOf(edits[i]), &row, &column,
                                           &rowSpan, &columnSpan);
            EXPECT_EQ(std::make_pair(row, column), c.cells[i]) << i;
        }
        auto* widthCaption = qobject_cast<QLabel*>(
            fields.grid()->itemAtPosition(c.cells[2].first, c.cells[2].second - 1)->widget());
        ASSERT_NE(widthCaption, nullptr);
        EXPECT_EQ(widthCaption->text(), c.widthCaption);
    }
}

TEST(ItemRectangleFields, AppliedOnLeaveOnlyALeftFieldHandsItsValueOn)
{
    struct Case
    {
        Apply apply;
        std::vector<QString> positions; // after typing in x, then leaving x and w
        std::vector<QString> sizes;
        int confirmed; // after Return in w
    };
    const Case cases[] = {
        {Apply::AsTyped, {QStringLiteral("x"), QStringLiteral("x")}, {QStringLiteral("w")}, 1},
        {Apply::OnLeave, {QStringLiteral("x")}, {QStringLiteral("w")}, 0},
    };
    for (const Case& c : cases) {
        ItemRectangleFields::Options options;
        options.apply = c.apply;
        RecordedFields built(options);
        ItemRectangleFields& fields = built.fields;
        const Calls& calls = built.calls;
        Q_EMIT fields.pointX()->textEdited(QStringLiteral("1"));
        Q_EMIT fields.pointX()->editingFinished();
        Q_EMIT fields.areaW()->editingFinished();
        EXPECT_EQ(calls.positions, c.positions);
        EXPECT_EQ(calls.sizes, c.sizes);
        Q_EMIT fields.areaW()->returnPressed();
        EXPECT_EQ(calls.confirmed, c.confirmed);
    }
}

TEST(ItemRectangleFields, TheFieldsOwnLimitStaysWhenNoLengthIsGiven)
{
    QWidget page;
    Calls calls;
    ItemRectangleFields limited;
    limited.create(&page, kNames, recordingHandlers(calls));
    EXPECT_EQ(limited.areaH()->maxLength(), 5);
    ItemRectangleFields unlimited;
    ItemRectangleFields::Options options;
    options.maxLength = std::nullopt;
    unlimited.create(&page, kNames, recordingHandlers(calls), options);
    EXPECT_EQ(unlimited.areaH()->maxLength(), QLineEdit().maxLength());
}

} // namespace
