// The multi-colour text editor's background library button, offscreen: the library dialog it
// opens stores each choice in the area at once, and its Cancel gives the area its type back; the
// button is there while the background is on and names the type the area plays.

#include "lxbackground/background_library_file.h"
#include "plugin-api/language_texts.h"
#include "plugins/colour_text/editor/colour_text_page.h"
#include "tests/plugins/common/item_page_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ColourTextBackgroundButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString picture = m_dir.filePath(QStringLiteral("p.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(picture));
        m_places = userBackgroundLibraryPlaces();
        QByteArray types;
        for (const char* key : {"Type000", "Type001", "Type002"})
            types += QByteArray("<") + key + " Counts=\"1\" TypeName=\"Name" + key +
                     "\" FileType=\"Pack\" Speed=\"50\" Select=\"0\"><Index_0>" + picture.toUtf8() +
                     "</Index_0></" + key + ">\r\n";
        ASSERT_TRUE(testsupport::writeFile(
            m_places.libraryPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BackgroundType>" +
                                      types + "<Config SystemDir=\"" +
                                      m_places.programFolder.toUtf8() +
                                      "\"/></BackgroundType>\r\n"));
        display.nScreenWidth = 128;
        display.nScreenHeight = 32;
        display.nColorType = 1;
        display.pLanguageTable = &texts;
        context.display = display;
        params.rect = {0, 0, 64, 16};
        params.BackgroundColor = 1;
        page = std::make_unique<ColourTextPage>(&parent, &notify);
    }

    void TearDown() override
    {
        page.reset();
        delete[] params.Content;
        delete[] params.BackgroundSelect;
        delete[] params.BackgroundConfigFileName;
        QFile::remove(m_places.libraryPath);
    }

    static QString narrow(const std::uint8_t* bytes, std::int32_t length)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(bytes), length);
    }

    // Opens the library from the button and chooses `key` there, then ends it with `close`.
    void chooseInLibrary(const char* key, const char* close)
    {
        testsupport::onNextModalWindow([=](QWidget* library) {
            library->findChild<QWidget*>(QLatin1String(key))
                ->findChild<QRadioButton*>("choose")
                ->click();
            library->findChild<QPushButton*>(QLatin1String(close))->click();
        });
        testsupport::controlOf<QPushButton>(page.get(), 2038)->click();
    }

    QTemporaryDir m_dir;
    BackgroundLibraryPlaces m_places;
    LanguageTexts texts;
    RegionDisplayInfo display;
    RegionContext context;
    ColorTextItemParams params;
    QWidget parent;
    QWidget notify;
    std::unique_ptr<ColourTextPage> page;
};

TEST_F(ColourTextBackgroundButton, AChoiceIsStoredInTheAreaWithItsLibrary)
{
    page->LoadItem(&params, &display, &context, 1);
    chooseInLibrary("Type002", "ok");
    EXPECT_EQ(narrow(params.BackgroundSelect, params.BackgroundSelectLength), u"Type002");
    EXPECT_EQ(narrow(params.BackgroundConfigFileName, params.BackgroundConfigFileNameLength),
              m_places.libraryPath);
    EXPECT_EQ(testsupport::controlOf<QPushButton>(page.get(), 2038)->text(), u"NameType002");
}

TEST_F(ColourTextBackgroundButton, CancelGivesTheAreaItsTypeBack)
{
    page->LoadItem(&params, &display, &context, 1);
    chooseInLibrary("Type001", "ok");
    chooseInLibrary("Type002", "cancel");
    EXPECT_EQ(narrow(params.BackgroundSelect, params.BackgroundSelectLength), u"Type001");
    EXPECT_TRUE(testsupport::readFile(m_places.libraryPath).contains("Select=\"1\">"));
}

TEST_F(ColourTextBackgroundButton, FollowsTheBackgroundCheckAndNamesTheTypeTheAreaPlays)
{
    // A new area: background off, no type chosen yet, so the default type plays.
    params.BackgroundColor = 0;
    page->LoadItem(&params, &display, &context, 1);
    auto* button = testsupport::controlOf<QPushButton>(page.get(), 2038);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), u"NameType000");
    testsupport::controlOf<QCheckBox>(page.get(), 2037)->click();
    EXPECT_TRUE(button->isEnabled());
    testsupport::controlOf<QCheckBox>(page.get(), 2037)->click();
    EXPECT_FALSE(button->isEnabled());

    // A type the library no longer has plays the default one too.
    const QByteArray gone = "Type009";
    params.BackgroundSelect = new std::uint8_t[std::size_t(gone.size()) + 1];
    std::copy_n(gone.constData(), gone.size() + 1, params.BackgroundSelect);
    params.BackgroundSelectLength = std::int32_t(gone.size());
    page->LoadItem(&params, &display, &context, 1);
    EXPECT_EQ(button->text(), u"NameType000");
}

} // namespace
