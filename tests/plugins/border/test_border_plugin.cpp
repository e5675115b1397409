// The built plug-in as the program loads it: through the registry and the loader, its table used
// as the item plug-ins use it, and its planes beside the program's own for every pattern.

#include "model/image/resource_glyphs.h"
#include "model/image/screen_image_border.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/plugin_loader.h"
#include "tests/plugins/border/border_test_support.h"
#include "tests/support/widget_support.h"

#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kPluginFolder = QStringLiteral(BORDER_PLUGIN_DIR);

class BorderPlugin : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registry = new PluginRegistry(kPluginFolder);
        table = registry->LoadBorderPlugin();
    }
    static void TearDownTestSuite()
    {
        delete registry;
        registry = nullptr;
    }

    // The plug-in's planes of a pattern, as an item plug-in asks for them.
    static QByteArray pluginPlanes(int kind, int index)
    {
        std::vector<unsigned char> planes;
        table->BitmapToPlanes(table->CreatePatternBitmap(kind, index), &planes);
        return QByteArray(reinterpret_cast<const char*>(planes.data()), qsizetype(planes.size()));
    }

    static inline PluginRegistry* registry = nullptr;
    static inline BorderPluginFunctions* table = nullptr;
};

TEST_F(BorderPlugin, TheRegistryAcceptsItAndTheLoaderGetsOneTableOnEveryCall)
{
    ASSERT_NE(table, nullptr) << registry->loadProblems().join(u'\n').toStdString();
    for (const QString& problem : registry->loadProblems())
        EXPECT_FALSE(problem.contains(u"Rimglow")) << problem.toStdString();

    PluginLibrary library;
    ASSERT_TRUE(library.load(kPluginFolder, QStringLiteral("Rimglow.dll")))
        << library.errorString().toStdString();
    BorderPluginFunctions* first = library.functions<BorderPluginFunctions>();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(library.functions<BorderPluginFunctions>(), first);
    // The same library, loaded twice, is one table.
    EXPECT_EQ(first, table);
}

TEST_F(BorderPlugin, TheTableServesAnItemEditor)
{
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetPatternInfo(2, 137), 0);
    EXPECT_EQ(table->GetPatternInfo(0, 106), 12);
    EXPECT_EQ(table->AllocBuffer(0, 2), nullptr);

    const std::unique_ptr<QWidget> window(table->CreateEditor());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);

    bordertest::TestTexts texts;
    BorderSettings record;
    record.enabled = 1;
    record.mode = 3;
    record.tricolorIndex = 130;
    record.areaWidth = record.areaHeight = 64;
    table->LoadSettings(window.get(), nullptr, &texts, &record);
    EXPECT_EQ(table->StoreSettings(window.get()), 0);
    EXPECT_EQ(record.tricolorIndex, 130);
    EXPECT_EQ(record.width, 9);
    EXPECT_EQ(record.length, 40);

    // A window that is not a border window is left alone.
    QWidget stranger;
    table->LoadSettings(&stranger, nullptr, &texts, &record);
    EXPECT_EQ(table->StoreSettings(&stranger), 0);
}

// The plug-in's window paints custom patterns in the program's custom border editor.
TEST_F(BorderPlugin, ItsCustomPatternButtonOpensTheCustomBorderEditor)
{
    ASSERT_NE(table, nullptr);
    const std::unique_ptr<QWidget> window(table->CreateEditor());
    bordertest::TestTexts texts;
    BorderSettings record;
    record.enabled = 1;
    record.mode = 2;
    record.areaWidth = record.areaHeight = 64;
    table->LoadSettings(window.get(), nullptr, &texts, &record);
    auto* button = window->findChild<QToolButton*>(QStringLiteral("customButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());

    QString opened;
    testsupport::onNextModalWindow([&opened](QWidget* editor) {
        opened = editor->objectName();
        editor->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    button->click();
    EXPECT_EQ(opened, QStringLiteral("CustomBorderDialog"));
    EXPECT_EQ(record.customLength, 392);
    EXPECT_EQ(button->text(), QStringLiteral("4"));
    table->StoreSettings(window.get());
    EXPECT_EQ(record.width, 4);
    EXPECT_EQ(record.length, 32);
    delete[] record.customData;
}

// One source of truth: for every pattern the plug-in gives the planes the program sends. The
// program keeps one plane of a purity pattern and repeats it for the colour, white here.
TEST_F(BorderPlugin, ItsPlanesAreTheProgramsForEveryPattern)
{
    ASSERT_NE(table, nullptr);
    for (int kind = kPurityPatterns; kind <= kTricolorPatterns; ++kind) {
        for (int index = 0; index < borderPatternCount(kind); ++index) {
            QByteArray program;
            if (kind == kPurityPatterns) {
                BorderPattern white;
                white.typeMagic = 0;
                white.indexPurity = index;
                white.colorPurity = 6;
                program = borderPatternPlanes(white).planes;
            } else {
                LoadResourceGlyphs(index, kind, program);
            }
            ASSERT_FALSE(program.isEmpty()) << kind << ", " << index;
            ASSERT_EQ(pluginPlanes(kind, index), program) << kind << ", " << index;
        }
    }
}

} // namespace
