// Selecting an area binds it to its plug-in's editor, and leaving it stores the editor back; a
// user who only looks at the areas of a project changes nothing in it. An area of each kind the
// program's plug-ins serve, holding values its editor does not offer (faces this machine lacks,
// sizes and colours beyond its lists), saves to the same bytes after it was selected and stored
// in the property pane.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/item/item_params_clock.h"
#include "shell/app/item_plugin_host.h"
#include "shell/frame/property_pane.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Values the editors' lists lack, on a single-colour screen: every colour but red is beyond it.
void setUnusualValues(CRegion& area)
{
    void* block = area.GetParamBlock();
    switch (area.kind()) {
    case kDigitalClockArea: {
        auto& clock = *static_cast<TimerItemParams*>(block);
        clock.strFontType = u"Nowhere Sans"_s;
        clock.FontSize = 90;
        clock.DateFontClr = 5;
        clock.WeekStyle = 12;
        break;
    }
    case kAnalogClockArea: {
        auto& dial = *static_cast<DialItemParams*>(block);
        dial.FontType_Dial = u"宋体"_s;
        dial.WeekFontType_Dial.clear();
        dial.YearFontType_Dial = u"dejavu serif"_s;
        dial.FontSize_Dial = 5;
        dial.Week_CLR_Dial = 6;
        break;
    }
    case kCountArea: {
        auto& count = *static_cast<TimingItemParams*>(block);
        count.strFont_timing = u"宋体"_s;
        count.FontSize_timing = 99;
        count.FontClr_timing = 7;
        count.Language_Tinming = 3;
        break;
    }
    case kTemperatureArea: {
        auto& temperature = *static_cast<TempItemParams*>(block);
        temperature.FontType = u"Nowhere Sans"_s;
        temperature.FontSize = 79;
        temperature.UnitClr = 4;
        break;
    }
    case kCalendarArea: {
        auto& calendar = *static_cast<CalendarItemParams*>(block);
        calendar.fontName.clear();
        calendar.nFontSize = 13;
        calendar.nTextColor = 6;
        break;
    }
    default:
        break;
    }
}

// A screen with one area of `kind` holding its unusual values, saved to `path`.
bool saveArea(int kind, const QString& path)
{
    CProjectDocument document;
    CScreen* screen = document.AddScreen();
    if (screen == nullptr || document.AddProgram(0) == nullptr)
        return false;
    screen->color = 0;
    screen->width = 256;
    screen->height = 64;
    CRegion* area = document.AddArea(0, 0, kind);
    if (area == nullptr)
        return false;
    area->SetRect(0, 0, 96, 32);
    setUnusualValues(*area);
    return bool(document.SaveScreen(0, path));
}

// The lines of `lines` that `other` lacks, each as often as it is missing, one a line.
std::string linesMissingFrom(const QStringList& other, QStringList lines)
{
    for (const QString& line : other)
        lines.removeOne(line);
    return lines.join(u'\n').toStdString();
}

class EditorBinding : public ::testing::TestWithParam<int>
{
};

TEST_P(EditorBinding, SelectingAndStoringTheAreaChangesNoByteOfTheProject)
{
    const int kind = GetParam();
    testsupport::loadEnglishTexts();
    CItemPluginHost host{QStringLiteral(SHELL_PLUGIN_DIR)};
    if (host.GetPluginFunctions(ItemKindToPluginType(kind)) == nullptr) {
        // The program delivers no plug-in for some kinds; the clock kinds must be there.
        ASSERT_FALSE(kind >= kDigitalClockArea && kind <= kTemperatureArea);
        ASSERT_NE(kind, kCalendarArea);
        GTEST_SKIP() << "no plug-in serves this kind";
    }
    QTemporaryDir folder;
    const QString made = folder.filePath(u"made.lx3"_s);
    ASSERT_TRUE(saveArea(kind, made));

    CProjectDocument document;
    ASSERT_EQ(document.OpenProjectFile(made).status, OpenFileResult::Opened);
    QWidget canvas;
    CPropertyPane pane{host, document, [] { return u"English"_s; }};
    pane.resize(900, 240);
    pane.show();
    pane.SetCanvas(&canvas);
    const ItemIndex area{0, 0, 0};
    // A hypertext area gets its first page, a multi-colour text its empty document and library,
    // when it is first selected after it was added: such areas are compared from then on.
    if (kind == kHyperTextArea || kind == kColorTextArea) {
        pane.ShowEditorForSelection(area);
        pane.StoreEditorIntoRegion(area);
    }

    // The file as the program writes what it read, before the editor saw it.
    const QString before = folder.filePath(u"before.lx3"_s);
    ASSERT_TRUE(document.SaveScreen(0, before));

    pane.ShowEditorForSelection(area);
    ASSERT_NE(pane.currentPanel(), nullptr);
    pane.StoreEditorIntoRegion(area);
    const QString after = folder.filePath(u"after.lx3"_s);
    ASSERT_TRUE(document.SaveScreen(0, after));

    const QByteArray saved = testsupport::readFile(before);
    ASSERT_FALSE(saved.isEmpty());
    const QStringList beforeLines = QString::fromUtf8(saved).split(u'\n');
    const QStringList afterLines = QString::fromUtf8(testsupport::readFile(after)).split(u'\n');
    EXPECT_EQ(linesMissingFrom(afterLines, beforeLines), "") << "lines lost";
    EXPECT_EQ(linesMissingFrom(beforeLines, afterLines), "") << "lines gained";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EditorBinding,
                         ::testing::Range(int(kSingleLineTextArea), int(kTempHumidityArea) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

} // namespace
