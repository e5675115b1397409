// The screen parameter wizard as a user sees it, offscreen in English and in Chinese: texts shown
// whole, a heading over every column of the cross step, lines that break only where a reader
// expects, no empty picture box, and a Next button wherever a step follows.

#include "model/project/controller_models.h"
#include "model/settings/language_table.h"
#include "params/pages/advanced_page.h"
#include "params/pages/basic_page.h"
#include "params/pages/cross_layout.h"
#include "params/pages/cross_page.h"
#include "params/pages/module_page.h"
#include "params/pages/read_back_page.h"
#include "params/pages/smart_basic_page.h"
#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_wizard_dlg.h"
#include "params/smart/wizard_pages/smart_display_state_page.h"
#include "params/wizard/screen_param_wizard.h"
#include "tests/params/params_language_support.h"
#include "tests/params/params_test_host.h"
#include "tests/params/params_test_models.h"
#include "tests/service/text_fit_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using testsupport::TestParamsHost;

namespace {

class WizardLooks : public testing::TestWithParam<const char16_t*>
{
protected:
    void SetUp() override
    {
        host.resources = testsupport::programResources();
        ASSERT_FALSE(theLanguageTable().LoadLanguage(QString::fromUtf16(GetParam())).isEmpty());
    }

    // A new screen's wizard of `screenType`, shown at the size it opens with.
    std::unique_ptr<CScreenParamWizard> openWizard(int screenType)
    {
        auto wizard = std::make_unique<CScreenParamWizard>(host, -1, screenType);
        wizard->show();
        QApplication::processEvents();
        return wizard;
    }

    testsupport::EnglishTexts texts;
    TestParamsHost host;
};

TEST_P(WizardLooks, TheCrossStepShowsItsNumbersWholeUnderAHeadingEach)
{
    const auto wizard = openWizard(1);
    wizard->SelectStep(2);
    ASSERT_EQ(wizard->shownPage(), WizardPage::Cross);
    CCrossPage& page = *wizard->crossPage();
    // The widest numbers the fields take.
    for (int section = kCrossTopWidth; section <= kCrossBottomHeight; ++section) {
        page.boardEdit(section)->setNumber(99999);
        page.pixelEdit(section)->setNumber(99999);
    }
    QApplication::processEvents();
    const QStringList cut = testsupport::cutTexts(*wizard);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();

    // Over each column of fields a heading of its own.
    const UnitStepEdit* columns[] = {page.boardEdit(kCrossTopWidth), page.pixelEdit(kCrossTopWidth),
                                     page.boardEdit(kCrossTopHeight),
                                     page.pixelEdit(kCrossTopHeight)};
    const auto centreOf = [&](const UnitStepEdit* edit) {
        return edit->mapTo(&page, edit->rect().center());
    };
    for (const UnitStepEdit* column : columns) {
        const QPoint centre = centreOf(column);
        int headings = 0;
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            const QRect shown(label->mapTo(&page, QPoint(0, 0)), label->size());
            if (label->isVisible() && !label->text().isEmpty() && shown.bottom() < centre.y() &&
                shown.left() <= centre.x() && centre.x() <= shown.right()) {
                const bool ownColumn =
                    std::ranges::none_of(columns, [&](const UnitStepEdit* other) {
                        return other != column && shown.left() <= centreOf(other).x() &&
                               centreOf(other).x() <= shown.right();
                    });
                headings += ownColumn ? 1 : 0;
            }
        }
        EXPECT_EQ(headings, 1) << "the column at x " << centre.x();
    }
}

// The character shown before and after a break at `position`, the invisible joiner skipped.
std::pair<QChar, QChar> charactersAround(const QString& text, int position)
{
    constexpr QChar kJoiner(0x2060);
    int before = position - 1;
    while (before > 0 && text[before] == kJoiner)
        --before;
    int after = position;
    while (after < text.size() - 1 && text[after] == kJoiner)
        ++after;
    return {text[before], text[after]};
}

TEST_P(WizardLooks, NoTabShowsAnAmpersand)
{
    for (const int screenType : {0, 1}) {
        const auto wizard = openWizard(screenType);
        for (const int model : {kOrdinaryModel, kSmartModel}) {
            wizard->modulePage()->Load(model);
            // A tab shows "&&" as an ampersand and takes a single one for a shortcut's mark.
            for (const QString& tab : wizard->tabTexts())
                EXPECT_FALSE(tab.contains(u'&')) << tab.toStdString();
        }
    }
}

// True when a label with words (not a number) sits left of `field`, level with it.
bool hasCaptionOnItsLeft(const QWidget& page, const QWidget& field)
{
    const QRect shownField(field.mapTo(&page, QPoint(0, 0)), field.size());
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        const QRect shown(label->mapTo(&page, QPoint(0, 0)), label->size());
        const bool words = std::ranges::any_of(label->text(), [](QChar c) { return c.isLetter(); });
        if (label->isVisible() && words && shown.right() < shownField.left() &&
            shown.top() <= shownField.center().y() && shownField.center().y() <= shown.bottom())
            return true;
    }
    return false;
}

TEST_P(WizardLooks, TheBoardsAndPointsInAllHaveACaptionOnEitherBasicPage)
{
    for (const int model : {kOrdinaryModel, kSmartModel}) {
        SCOPED_TRACE(testing::Message() << "model " << model);
        const auto wizard = openWizard(0);
        wizard->params().cardType = model;
        wizard->LoadPages();
        wizard->SelectStep(1);
        QApplication::processEvents();
        const bool smart = model == kSmartModel;
        const QWidget& page = *wizard->page(smart ? WizardPage::SmartBasic : WizardPage::Basic);
        const QLabel* totals[] = {
            smart ? wizard->smartBasicPage()->boardsLabel() : wizard->basicPage()->boardsLabel(),
            smart ? wizard->smartBasicPage()->pointsLabel() : wizard->basicPage()->pointsLabel()};
        for (const QLabel* total : totals) {
            ASSERT_TRUE(total->isVisible());
            EXPECT_TRUE(hasCaptionOnItsLeft(page, *total)) << total->text().toStdString();
        }
    }
}

// Every text of a Smart wizard page's labels.
QStringList labelTexts(const QWidget& page)
{
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

TEST_P(WizardLooks, TheScanTypeStepSaysWhatItAsksInItsOwnWords)
{
    CSmartSettings record;
    CSmartWizardDlg smart(host, record);
    smart.show();
    smart.open(SmartWizardStep::LineHeight);
    const QStringList lineHeight = labelTexts(*smart.page());
    smart.open(SmartWizardStep::ScanType);
    const QStringList scanType = labelTexts(*smart.page());
    EXPECT_EQ(scanType.size(), 2);
    for (const QString& text : scanType)
        EXPECT_FALSE(lineHeight.contains(text)) << text.toStdString();
}

TEST_P(WizardLooks, AModelsDescriptionBreaksItsLinesOutsideTheArrows)
{
    const auto wizard = openWizard(0);
    CModulePage& module = *wizard->modulePage();
    for (const QSize size : {wizard->size(), wizard->minimumSizeHint()}) {
        wizard->resize(size);
        for (const CardTypeEntry& row : cardTypeTable()) {
            module.Load(row.type);
            QApplication::processEvents();
            for (QTextBlock block = module.description()->document()->begin(); block.isValid();
                 block = block.next()) {
                const QTextLayout* layout = block.layout();
                for (int line = 1; line < layout->lineCount(); ++line) {
                    const auto [before, after] =
                        charactersAround(block.text(), layout->lineAt(line).textStart());
                    const bool insideArrow =
                        (before == u'-' && after == u'>') || (before == u':' && after == u'-');
                    EXPECT_FALSE(insideArrow) << row.name.toStdString() << " at width "
                                              << size.width() << ": " << block.text().toStdString();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WizardLooks, ::testing::Values(u"English", u"简体中文"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "English" : "Chinese");
                         });

class WizardPages : public testing::Test
{
protected:
    void SetUp() override { host.resources = testsupport::programResources(); }

    testsupport::EnglishTexts english;
    TestParamsHost host;
};

TEST_F(WizardPages, TheModelPageShowsAPictureBoxOnlyWithAPicture)
{
    CScreenParamWizard wizard(host, -1, 0);
    wizard.show();
    CModulePage& module = *wizard.modulePage();
    for (const CardTypeEntry& row : cardTypeTable()) {
        module.Load(row.type);
        EXPECT_FALSE(module.picture()->isVisible()) << row.name.toStdString();
    }

    QTemporaryDir resources;
    const CardTypeEntry& pictured = GetCardTypeEntry(24);
    ASSERT_TRUE(QDir(resources.path()).mkpath(u"images"_s));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(resources.filePath(u"images/"_s + pictured.picture)));
    host.resources = resources.path();
    module.Load(pictured.type);
    EXPECT_TRUE(module.picture()->isVisible());
    const QColor shown = module.picture()->pixmap().toImage().pixelColor(10, 10);
    EXPECT_TRUE(shown.green() > 200 && shown.red() < 60 && shown.blue() < 60)
        << shown.name().toStdString();
    module.Load(cardTypeTable().front().type);
    EXPECT_FALSE(module.picture()->isVisible());
}

TEST_F(WizardPages, NextOnTheAdvancedStepGoesOnToTheReadBackAndPrevComesBack)
{
    for (const int screenType : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "screen type " << screenType);
        CScreenParamWizard wizard(host, -1, screenType);
        wizard.show();
        wizard.SelectStep(screenType == 0 ? 2 : 3);
        ASSERT_EQ(wizard.shownPage(), WizardPage::Advanced);
        testsupport::clickWidget(wizard.advancedPage()->buttons().next);
        ASSERT_EQ(wizard.shownPage(), WizardPage::ReadBack);
        const auto* readBack = static_cast<CReadBackPage*>(wizard.page(WizardPage::ReadBack));
        ASSERT_NE(readBack->buttons().prev, nullptr);
        testsupport::clickWidget(readBack->buttons().prev);
        EXPECT_EQ(wizard.shownPage(), WizardPage::Advanced);
    }
}

// The module's states are named by letters; the pages that show two of them put "A" first.
TEST_F(WizardPages, ThePolarityStepsOfTheSmartWizardPutATheLeftOfB)
{
    CSmartSettings record;
    CSmartWizardDlg smart(host, record);
    smart.show();
    for (const SmartWizardStep step :
         {SmartWizardStep::DataPolarity, SmartWizardStep::OutputEnable}) {
        smart.open(step);
        QApplication::processEvents();
        auto* page = dynamic_cast<SmartDisplayStatePage*>(smart.page());
        ASSERT_NE(page, nullptr);
        std::map<QString, int> leftOf;
        for (int state = 0; state < 2; ++state) {
            const QRadioButton* radio = page->stateRadio(state);
            leftOf[radio->text()] = radio->mapTo(page, QPoint(0, 0)).x();
        }
        ASSERT_EQ(leftOf.size(), 2u);
        EXPECT_LT(leftOf[u"A"_s], leftOf[u"B"_s]) << "step " << int(step);
    }
}

} // namespace
