// A text area's image background settings through the built library's table, offscreen: the
// record changes only on OK, and the picture is the type chosen in the library dialog.

#include "lxbackground/background_library_file.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/plugin_abi.h"
#include "plugin-api/plugin_loader.h"
#include "plugin-api/region_records.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BackgroundSettingsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_library.load(QStringLiteral(LUMEXA_LIB_DIR "/lumexa"),
                                   QString::fromLatin1(kBackgroundLibraryFileName),
                                   kBackgroundLibraryEntry))
            << m_library.errorString().toStdString();
        m_table = m_library.functions<BackgroundFunctions>();
        ASSERT_NE(m_table, nullptr);

        const QString picture = m_dir.filePath(QStringLiteral("p.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        ASSERT_TRUE(image.save(picture));
        const QByteArray path = picture.toUtf8();
        // The user's own library, built for this program folder so that it is kept as it is.
        m_places = userBackgroundLibraryPlaces();
        ASSERT_TRUE(testsupport::writeFile(
            m_places.libraryPath,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BackgroundType>\r\n"
            "<Type001 Counts=\"1\" TypeName=\"A\" FileType=\"Pack\" Speed=\"50\" Select=\"0\">"
            "<Index_0>" +
                path +
                "</Index_0></Type001>\r\n"
                "<Type002 Counts=\"1\" TypeName=\"B\" FileType=\"Pack\" Speed=\"50\" Select=\"0\">"
                "<Index_0>" +
                path +
                "</Index_0></Type002>\r\n"
                "<Type003 Counts=\"3\" TypeName=\"C\" FileType=\"Pack\" Speed=\"50\" Select=\"0\">"
                "<Index_0>" +
                path + "</Index_0><Index_1>" + path + "</Index_1><Index_2>" + path +
                "</Index_2></Type003>\r\n<Config SystemDir=\"" + m_places.programFolder.toUtf8() +
                "\"/>\r\n</BackgroundType>\r\n"));
        m_display.nColorType = 1;
    }

    void TearDown() override { QFile::remove(m_places.libraryPath); }

    QTemporaryDir m_dir;
    PluginLibrary m_library;
    BackgroundFunctions* m_table = nullptr;
    BackgroundLibraryPlaces m_places;
    RegionDisplayInfo m_display;
};

TEST_F(BackgroundSettingsDialog, CancelLeavesTheRecordAsItWas)
{
    ItemBackground background{1, 1, 2, 3, 4, 5};
    testsupport::onNextModalWindow([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>("effect")->setValue(9);
        dialog->findChild<QSpinBox*>("count")->setValue(9);
        dialog->findChild<QPushButton*>("cancel")->click();
    });
    EXPECT_EQ(m_table->OpenSettings(&m_display, &background), kBackgroundNotChanged);
    const std::uint8_t bytes[] = {background.bgEffectIndex, background.bgImgIndex,
                                  background.bgImgColorIndex, background.bgSpeedIndex,
                                  background.bgImgCount};
    EXPECT_EQ(std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(BackgroundSettingsDialog, OkWritesThePictureChosenInTheLibraryAndTheFields)
{
    ItemBackground background{1, 0, 0, 0, 0, 0};
    int colours = 0;
    testsupport::onNextModalWindow([&](QWidget* dialog) {
        auto* colour = dialog->findChild<QComboBox*>("colour");
        colours = colour->count();
        colour->setCurrentIndex(2);
        dialog->findChild<QSpinBox*>("effect")->setValue(7);
        dialog->findChild<QSpinBox*>("speed")->setValue(12);
        testsupport::onNextModalWindow([](QWidget* library) {
            library->findChild<QWidget*>("Type003")->findChild<QRadioButton*>("choose")->click();
            library->findChild<QPushButton*>("ok")->click();
        });
        dialog->findChild<QPushButton*>("image")->click();
        dialog->findChild<QPushButton*>("ok")->click();
    });
    EXPECT_EQ(m_table->OpenSettings(&m_display, &background), kBackgroundChanged);
    EXPECT_EQ(colours, 3); // red, green and yellow on a two-colour screen
    EXPECT_EQ(background.useBG, 1);
    EXPECT_EQ(background.bgEffectIndex, 7);
    EXPECT_EQ(background.bgImgIndex, 2);
    EXPECT_EQ(background.bgImgColorIndex, 2);
    EXPECT_EQ(background.bgSpeedIndex, 12);
    EXPECT_EQ(background.bgImgCount, 3); // the chosen type's pictures
}

// A library built against another table of entries must be refused like any plug-in.
TEST(BackgroundLibraryFingerprint, CoversTheTableOfEntries)
{
    QLibrary library(
        QStringLiteral(LUMEXA_LIB_DIR "/lumexa/") +
        PluginLibrary::libraryFileName(QString::fromLatin1(kBackgroundLibraryFileName)));
    const auto entry = reinterpret_cast<PluginAbiEntry>(library.resolve(LUMEXA_PLUGIN_ABI_SYMBOL));
    ASSERT_NE(entry, nullptr) << library.errorString().toStdString();
    const PluginAbiFingerprint* built = entry();
    EXPECT_EQ(built->backgroundTableSize, sizeof(BackgroundFunctions));
    EXPECT_TRUE(matchesCurrentPluginAbi(built));
    PluginAbiFingerprint longerTable = *built;
    longerTable.backgroundTableSize += sizeof(void*);
    EXPECT_FALSE(matchesCurrentPluginAbi(&longerTable));
}

} // namespace
