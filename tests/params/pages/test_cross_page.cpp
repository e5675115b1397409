// The wizard's cross-shaped screen step, offscreen: a cross screen opened for its parameters,
// sized on the step by typing and arrows, refitted when the basic page changes the unit board,
// and finished into the document; a new cross screen starts as the smallest cross.

#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/hardware_files/unit_board_choice.h"
#include "params/pages/basic_page.h"
#include "params/pages/cross_layout.h"
#include "params/pages/cross_page.h"
#include "params/pages/unit_step_edit.h"
#include "params/wizard/screen_param_wizard.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"
#include "tests/params/params_test_models.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::TestParamsHost;

namespace {

// 1280 x 64 at most, 40960 points.

class CrossPage : public testing::Test
{
protected:
    void SetUp() override { host.resources = testsupport::programResources(); }

    // A cross screen of the document: 32 x 16 boards, the top and bottom 1 x 1, the centre 3 x 2.
    CScreen* addCrossScreen()
    {
        CScreen* screen = host.doc.AddScreen();
        screen->cardType = kSmallModel;
        screen->screenType = 1;
        screen->unitBoardId = customUnitId(int(customUnitSizeTexts().indexOf(u"32 X 16"_s)));
        CrossLayout layout{1, 1, 3, 2, 1, 1};
        UpdateLayout(layout, *screen, {32, 16}, kCrossCentreWidth);
        return screen;
    }

    // Types `text` key by key into the edit and leaves it.
    static void typeInto(UnitStepEdit* edit, const QString& text)
    {
        edit->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, int(c.unicode()), Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        Q_EMIT edit->editingFinished();
    }

    testsupport::EnglishTexts english;
    TestParamsHost host;
};

TEST_F(CrossPage, ACrossScreenIsSizedOnItsStepAndFinishedIntoTheDocument)
{
    CScreen* screen = addCrossScreen();
    CScreenParamWizard wizard(host, 0, -1);
    wizard.OnNext();
    wizard.OnNext();
    ASSERT_EQ(wizard.shownPage(), WizardPage::Cross);
    CCrossPage& page = *wizard.crossPage();
    EXPECT_EQ(page.boardEdit(kCrossCentreWidth)->text(), u"3"_s);
    EXPECT_EQ(page.pixelEdit(kCrossCentreHeight)->text(), u"32"_s);

    // Four rows of one colour hold ten boards across in half the model's points.
    typeInto(page.boardEdit(kCrossCentreWidth), u"11"_s);
    EXPECT_EQ(page.boardEdit(kCrossCentreWidth)->text(), u"10"_s);
    EXPECT_EQ(page.pixelEdit(kCrossCentreWidth)->text(), u"320"_s);
    // Pixels are taken in whole boards; the bottom follows the top; a sign is not typed.
    typeInto(page.pixelEdit(kCrossTopWidth), u"-100"_s);
    EXPECT_EQ(page.pixelEdit(kCrossTopWidth)->text(), u"96"_s);
    EXPECT_EQ(page.boardEdit(kCrossBottomWidth)->text(), u"3"_s);
    // No fifth row: the raised centre height gives way; a typed 0 comes back as 1.
    page.boardEdit(kCrossCentreHeight)->stepBy(1);
    EXPECT_EQ(page.boardEdit(kCrossCentreHeight)->text(), u"2"_s);
    typeInto(page.boardEdit(kCrossTopHeight), u"0"_s);
    EXPECT_EQ(page.boardEdit(kCrossTopHeight)->text(), u"1"_s);

    EXPECT_EQ(page.boardTotal(1)->text(), u"20"_s);
    EXPECT_EQ(page.pointTotal(1)->text(), u"10240"_s);
    EXPECT_EQ(page.pointTotal(0)->text(), u"1536"_s);
    EXPECT_EQ(page.picture()->pixmap().size(), QSize(230, 230));

    ASSERT_TRUE(wizard.Finish());
    EXPECT_EQ(screen->width, 320);
    EXPECT_EQ(screen->height, 64);
    EXPECT_EQ(screen->crossTopX, 112);
    EXPECT_EQ(screen->crossTopWidth, 96);
    EXPECT_EQ(screen->crossCenterY, 16);
    EXPECT_EQ(screen->crossCenterHeight, 32);
    EXPECT_EQ(screen->crossBottomY, 48);
    EXPECT_EQ(screen->crossBottomWidth, 96);
}

TEST_F(CrossPage, AnotherUnitBoardLaysTheBlocksOutAgain)
{
    addCrossScreen();
    CScreenParamWizard wizard(host, 0, -1);
    CBasicPage& basic = *wizard.basicPage();
    basic.customSizes()->setCurrentIndex(int(customUnitSizeTexts().indexOf(u"16 X 8"_s)));
    basic.OnCustomSizeChosen();
    const CCrossPage& page = *wizard.crossPage();
    // The blocks keep their pixels in boards half as wide and half as high.
    EXPECT_EQ(page.layout().topW, 2);
    EXPECT_EQ(page.layout().centreW, 6);
    EXPECT_EQ(page.layout().centreH, 4);
    EXPECT_EQ(page.boardEdit(kCrossBottomHeight)->text(), u"2"_s);
    EXPECT_EQ(wizard.params().width, 96);
    EXPECT_EQ(wizard.params().height, 64);
}

TEST_F(CrossPage, ANewCrossScreenStartsAsTheSmallestCross)
{
    CScreenParamWizard wizard(host, -1, 1);
    const CrossUnit unit = wizard.crossPage()->unit();
    ASSERT_TRUE(wizard.Finish());
    ASSERT_EQ(host.addedScreens.size(), 1u);
    const ScreenInfo& added = host.addedScreens[0];
    EXPECT_EQ(added.screenType, 1);
    EXPECT_EQ(added.width, 2 * unit.width);
    EXPECT_EQ(added.height, 3 * unit.height);
    EXPECT_EQ(added.crossTopX, unit.width / 2);
    EXPECT_EQ(added.crossBottomY, 2 * unit.height);
}

} // namespace
