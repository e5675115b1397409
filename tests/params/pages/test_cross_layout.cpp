// The layout of a cross-shaped screen: single edits corrected and limited by the controller
// model, the rectangles written into the parameters, layouts loaded from damaged files, and the
// picture of the layout.

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "params/pages/cross_layout.h"
#include "tests/params/params_test_models.h"

#include <QImage>

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// Counts as a failure prints them.
void PrintTo(const CrossLayout& l, std::ostream* out)
{
    *out << '{' << l.topW << ',' << l.topH << ',' << l.centreW << ',' << l.centreH << ','
         << l.bottomW << ',' << l.bottomH << '}';
}

namespace {

// Model 0: 1280 x 64 at most, 40960 points. Model 40: 16384 x 1024, 8388608 points.
constexpr int kLargeModel = 40;

ScreenInfo crossScreen(int cardType, int color = 0, int useBackground = 0)
{
    ScreenInfo params;
    params.cardType = cardType;
    params.color = color;
    params.backgroundImageAllowed = useBackground;
    params.screenType = 1;
    return params;
}

struct EditCase
{
    const char* name;
    int cardType;
    CrossUnit unit;
    int useBackground;
    CrossLayout before;
    int section;
    int typed; // boards typed into the section's edit
    CrossLayout after;
};

const EditCase kEdits[] = {
    {"a zero top width comes back as 1",
     kLargeModel,
     {8, 8},
     0,
     {2, 1, 5, 1, 2, 1},
     kCrossTopWidth,
     0,
     {1, 1, 5, 1, 1, 1}},
    {"a zero top height comes back as 1",
     kLargeModel,
     {8, 8},
     0,
     {2, 2, 5, 1, 2, 1},
     kCrossTopHeight,
     0,
     {2, 1, 5, 1, 2, 1}},
    {"a zero centre width becomes the top width and one",
     kLargeModel,
     {8, 8},
     0,
     {2, 1, 5, 1, 2, 1},
     kCrossCentreWidth,
     0,
     {2, 1, 3, 1, 2, 1}},
    {"a zero bottom height comes back as 1",
     kLargeModel,
     {8, 8},
     0,
     {2, 1, 5, 1, 2, 3},
     kCrossBottomHeight,
     0,
     {2, 1, 5, 1, 2, 1}},
    {"a top as wide as the centre widens the centre",
     kLargeModel,
     {8, 8},
     0,
     {1, 1, 4, 1, 1, 1},
     kCrossTopWidth,
     5,
     {5, 1, 6, 1, 5, 1}},
    {"a bottom width moves the top along",
     kLargeModel,
     {8, 8},
     0,
     {1, 1, 6, 1, 1, 1},
     kCrossBottomWidth,
     3,
     {3, 1, 6, 1, 3, 1}},
    {"41 boards of 32 on a 1280 model give 40",
     kSmallModel,
     {32, 4},
     0,
     {1, 1, 3, 1, 1, 1},
     kCrossCentreWidth,
     41,
     {1, 1, 40, 1, 1, 1}},
    {"a top 40 wide follows the centre down to 39",
     kSmallModel,
     {32, 4},
     0,
     {40, 1, 41, 1, 40, 1},
     kCrossCentreWidth,
     41,
     {39, 1, 40, 1, 39, 1}},
    {"four rows: the raised top height gives way",
     kSmallModel,
     {32, 16},
     0,
     {1, 1, 3, 2, 1, 1},
     kCrossTopHeight,
     2,
     {1, 1, 3, 2, 1, 1}},
    {"four rows: the raised centre height gives way",
     kSmallModel,
     {32, 16},
     0,
     {1, 1, 3, 2, 1, 1},
     kCrossCentreHeight,
     3,
     {1, 1, 3, 2, 1, 1}},
    {"four rows: the raised bottom height gives way",
     kSmallModel,
     {32, 16},
     0,
     {1, 1, 3, 2, 1, 1},
     kCrossBottomHeight,
     2,
     {1, 1, 3, 2, 1, 1}},
    {"half the points hold 10 boards of four rows",
     kSmallModel,
     {32, 16},
     0,
     {1, 1, 3, 2, 1, 1},
     kCrossCentreWidth,
     10,
     {1, 1, 10, 2, 1, 1}},
    {"11 boards of four rows exceed half the points",
     kSmallModel,
     {32, 16},
     0,
     {1, 1, 3, 2, 1, 1},
     kCrossCentreWidth,
     11,
     {1, 1, 10, 2, 1, 1}},
    {"an image background halves them again",
     kSmallModel,
     {32, 16},
     1,
     {1, 1, 3, 2, 1, 1},
     kCrossCentreWidth,
     11,
     {1, 1, 5, 2, 1, 1}},
    {"a model two boards wide keeps a centre of 2",
     kSmallModel,
     {640, 4},
     0,
     {1, 1, 2, 1, 1, 1},
     kCrossCentreWidth,
     3,
     {1, 1, 2, 1, 1, 1}},
};

TEST(CrossLayoutEdits, EachEditIsCorrectedAndLimitedByTheModel)
{
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        ScreenInfo params = crossScreen(c.cardType, 0, c.useBackground);
        CrossLayout layout = c.before;
        SetBoardCount(layout, c.section, c.typed);
        UpdateLayout(layout, params, c.unit, c.section);
        EXPECT_EQ(layout, c.after);
    }
}

TEST(CrossLayoutEdits, PixelsAreTakenInWholeBoardsAndArrowsStepOneBoard)
{
    CrossLayout layout{1, 1, 6, 1, 1, 1};
    SetPixelCount(layout, kCrossTopWidth, 100, {32, 16});
    EXPECT_EQ(layout, (CrossLayout{3, 1, 6, 1, 3, 1}));
    SetPixelCount(layout, kCrossCentreHeight, 47, {32, 16});
    EXPECT_EQ(layout.centreH, 2);
    // The upper arrow reports -1 and adds a board; top and bottom move together.
    StepCount(layout, kCrossBottomWidth, -1);
    EXPECT_EQ(layout, (CrossLayout{4, 1, 6, 2, 4, 1}));
    StepCount(layout, kCrossCentreWidth, 1);
    EXPECT_EQ(layout.centreW, 5);
    SetBoardCount(layout, 7, 99); // no such section
    EXPECT_EQ(layout, (CrossLayout{4, 1, 5, 2, 4, 1}));
}

TEST(CrossLayoutRectangles, TheBlocksAreStackedAndCentredOnTheCentreBlock)
{
    ScreenInfo params = crossScreen(kLargeModel);
    CrossLayout layout{2, 1, 6, 3, 2, 2};
    UpdateLayout(layout, params, {16, 8}, kCrossCentreWidth);
    EXPECT_EQ(params.width, 96);
    EXPECT_EQ(params.height, 48);
    const int top[] = {params.crossTopX, params.crossTopY, params.crossTopWidth,
                       params.crossTopHeight};
    const int centre[] = {params.crossCenterX, params.crossCenterY, params.crossCenterWidth,
                          params.crossCenterHeight};
    const int bottom[] = {params.crossBottomX, params.crossBottomY, params.crossBottomWidth,
                          params.crossBottomHeight};
    EXPECT_EQ(std::vector<int>(std::begin(top), std::end(top)), (std::vector<int>{32, 0, 32, 8}));
    EXPECT_EQ(std::vector<int>(std::begin(centre), std::end(centre)),
              (std::vector<int>{0, 8, 96, 24}));
    EXPECT_EQ(std::vector<int>(std::begin(bottom), std::end(bottom)),
              (std::vector<int>{32, 32, 32, 16}));

    // An odd difference drops the half pixel; one board on three sits one board in.
    layout = {1, 1, 4, 1, 1, 1};
    UpdateLayout(layout, params, {5, 8}, kCrossCentreWidth);
    EXPECT_EQ(params.crossTopX, 7);
    layout = {1, 1, 3, 1, 1, 1};
    UpdateLayout(layout, params, {32, 8}, kCrossCentreWidth);
    EXPECT_EQ(params.crossTopX, 32);
    EXPECT_EQ(params.crossBottomX, 32);

    const CrossTotals totals = CrossLayoutTotals({2, 1, 6, 3, 2, 2}, {16, 8});
    EXPECT_EQ(totals.topBoards, 2);
    EXPECT_EQ(totals.centreBoards, 18);
    EXPECT_EQ(totals.bottomBoards, 4);
    EXPECT_EQ(totals.centrePixels, 18 * 128);
}

TEST(CrossLayoutLoad, AStoredLayoutLoadsAsTheCountsThatMadeIt)
{
    ScreenInfo params = crossScreen(kSmallModel);
    CrossLayout made{3, 1, 9, 2, 3, 1};
    UpdateLayout(made, params, {32, 16}, kCrossCentreWidth);
    const ScreenInfo stored = params;
    CrossLayout loaded{1, 1, 3, 1, 1, 1};
    LoadParams(loaded, params, {32, 16});
    EXPECT_EQ(loaded, made);
    EXPECT_EQ(params.width, stored.width);
    EXPECT_EQ(params.crossBottomY, stored.crossBottomY);
}

// What a damaged file or reply may hold in the rectangles, and the colour and unit it comes with.
struct DamagedCase
{
    const char* name;
    int cardType;
    int color;
    CrossUnit unit;
    int sizes[6]; // top, centre and bottom width and height, in pixels
};

const DamagedCase kDamaged[] = {
    {"every size at the largest int",
     kSmallModel,
     0,
     {32, 16},
     {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
    {"negative sizes", kSmallModel, 1, {32, 16}, {-320, -16, -640, -32, -320, -16}},
    {"unequal top and bottom, tall blocks",
     kLargeModel,
     2,
     {8, 8},
     {800, 9000, 400, 9000, 2400, 1}},
    {"a centre narrower than its top", kLargeModel, 0, {8, 8}, {16000, 8, 80, 8, 16000, 8}},
    {"a colour count far out of range",
     kLargeModel,
     INT_MAX - 1,
     {8, 8},
     {80, 8, 16384, 512, 80, 8}},
    {"a unit larger than the model",
     kSmallModel,
     0,
     {2000, 100},
     {2000, 100, 6000, 100, 2000, 100}},
};

TEST(CrossLayoutLoad, ADamagedLayoutComesOutWholeAndWithinTheModel)
{
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        ScreenInfo params = crossScreen(c.cardType, c.color);
        params.crossTopWidth = c.sizes[0];
        params.crossTopHeight = c.sizes[1];
        params.crossCenterWidth = c.sizes[2];
        params.crossCenterHeight = c.sizes[3];
        params.crossBottomWidth = c.sizes[4];
        params.crossBottomHeight = c.sizes[5];
        CrossLayout layout;
        LoadParams(layout, params, c.unit);

        const CardTypeEntry& row = GetCardTypeEntry(c.cardType);
        EXPECT_GE(layout.topW, 1);
        EXPECT_EQ(layout.topW, layout.bottomW);
        EXPECT_GT(layout.centreW, layout.topW);
        for (int height : {layout.topH, layout.centreH, layout.bottomH})
            EXPECT_GE(height, 1);
        // The smallest cross is two boards wide and three rows high, whatever the model.
        EXPECT_LE(params.width, std::max(row.maxWidth, 2 * c.unit.width));
        EXPECT_LE(params.height, std::max(row.maxHeight, 3 * c.unit.height));
        EXPECT_EQ(params.width, c.unit.width * layout.centreW);
        EXPECT_EQ(params.crossBottomY + params.crossBottomHeight, params.height);
        if (layout.centreW > 2) { // a larger cross than the smallest fits the model's points
            const qint64 planes = std::max<qint64>(qint64(c.color) + 1, 1);
            EXPECT_LE(qint64(params.width) * params.height * planes, row.maxPixels / 2);
        }
    }
}

TEST(CrossLayoutLoad, TheLargestIntsGiveTheModelsLargestCross)
{
    // Widths limited to 40 boards, heights fitted to four rows (bottom, then top give way), then
    // half the points leave 10 boards across.
    ScreenInfo params = crossScreen(kSmallModel);
    params.crossTopWidth = params.crossTopHeight = params.crossCenterWidth = INT_MAX;
    params.crossCenterHeight = params.crossBottomWidth = params.crossBottomHeight = INT_MAX;
    CrossLayout layout;
    LoadParams(layout, params, {32, 16});
    EXPECT_EQ(layout, (CrossLayout{9, 1, 10, 2, 9, 1}));
    EXPECT_EQ(params.width, 320);
    EXPECT_EQ(params.height, 64);

    // The same counts handed to UpdateLayout directly come out the same, in no wrapped product.
    CrossLayout edited{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    UpdateLayout(edited, params, {32, 16}, kCrossCentreHeight);
    EXPECT_TRUE(edited.centreW <= 10 && edited.topW == edited.centreW - 1)
        << testing::PrintToString(edited);
    EXPECT_EQ(edited.topH + edited.centreH + edited.bottomH, 4) << testing::PrintToString(edited);
}

TEST(CrossLayoutPicture, AFullSizePictureShowsEachBoardInsideItsCell)
{
    // 23 boards of 10 x 10 across: 230 x 30, drawn one to one and centred from row 100.
    ScreenInfo params = crossScreen(kLargeModel);
    CrossLayout layout{1, 1, 23, 1, 1, 1};
    UpdateLayout(layout, params, {10, 10}, kCrossCentreWidth);
    ASSERT_EQ(params.width, 230);
    const QImage picture = DrawCrossPicture(params, {10, 10});
    ASSERT_EQ(picture.size(), QSize(230, 230));
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    struct Pixel
    {
        int x;
        int y;
        QRgb colour;
    };
    const Pixel pixels[] = {
        {5, 99, black},  {111, 101, red},   {111, 100, black}, {110, 105, black},
        {118, 108, red}, {119, 105, black}, {105, 105, black}, {0, 115, black},
        {1, 111, red},   {9, 111, black},   {11, 118, red},    {229, 115, black},
        {228, 118, red}, {111, 125, red},   {121, 125, black}, {5, 130, black},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(picture.pixel(p.x, p.y), p.colour) << p.x << ',' << p.y;
}

TEST(CrossLayoutPicture, ALongerSideIsScaledTo230AndTheOtherCentred)
{
    struct Case
    {
        const char* name;
        CrossLayout layout;
        QRect shown; // where the scaled layout lies in the picture
    };
    // 8 x 8 boards: 24 x 960 (tall) and 16384 x 24 (wide, the model's widest).
    const Case cases[] = {
        {"tall", {1, 40, 3, 40, 1, 40}, QRect(112, 0, 5, 230)},
        {"wide", {2047, 1, 2048, 1, 2047, 1}, QRect(0, 114, 230, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenInfo params = crossScreen(kLargeModel);
        CrossLayout layout = c.layout;
        UpdateLayout(layout, params, {8, 8}, kCrossCentreWidth);
        ASSERT_EQ(layout, c.layout);
        const QImage picture = DrawCrossPicture(params, {8, 8});
        int litOutside = 0;
        int litInside = 0;
        int notRed = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                (c.shown.contains(x, y) ? litInside : litOutside) += qRed(pixel) > 0 ? 1 : 0;
                notRed += qGreen(pixel) + qBlue(pixel) > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(litOutside, 0);
        EXPECT_GT(litInside, 0);
        EXPECT_EQ(notRed, 0);
    }
}

} // namespace
