#include "lxedit/fonts/private_fonts.h"

#include "platform/app_folders.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList kFiles = {"LX_Font.ttf", "LX_Ledmosaic.ttf", "LX_Symbols.ttf"};
const QStringList kFamilies = {"LX_Font", "LX_Ledmosaic", "LX_Symbols"};

// Every test starts from the system's families alone and leaves them so: the fonts it added from
// its temporary folder must not outlive the folder. The program's loader adds its files again at
// its next lookup, as it reads what the database holds.
class PrivateFontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFontDatabase::removeAllApplicationFonts();
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override { QFontDatabase::removeAllApplicationFonts(); }

    PrivateFontLoader loaderOver(const QString& folder)
    {
        return PrivateFontLoader(folder, [this](const QString& path) {
            m_added += QFileInfo(path).fileName();
            return QFontDatabase::addApplicationFont(path);
        });
    }
    bool copyFont(const QString& fileName, const QString& folder)
    {
        QFile::remove(folder + u'/' + fileName);
        return QFile::copy(privateFontFolder() + u'/' + fileName, folder + u'/' + fileName);
    }
    void copyAllFonts()
    {
        for (const QString& file : kFiles)
            ASSERT_TRUE(copyFont(file, m_folder.path())) << file.toStdString();
    }

    QTemporaryDir m_folder;
    QStringList m_added; // file names, in the order the loader added them
};

TEST_F(PrivateFontsTest, InstalledFamilyIsUsedWithoutTouchingTheFiles)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    copyAllFonts();
    PrivateFontLoader loader = loaderOver(m_folder.path());
    for (const char* family : {"DejaVu Sans", "dejavu sans", "DEJAVU SANS"})
        EXPECT_EQ(loader.load(QString::fromLatin1(family)), nullptr) << family;
    EXPECT_TRUE(m_added.isEmpty());
}

TEST_F(PrivateFontsTest, FirstLookupAddsAllThreeInOrderAndLaterLookupsNothing)
{
    copyAllFonts();
    for (const char* first : {"LX_Symbols", "Family Nowhere"}) {
        SCOPED_TRACE(first);
        QFontDatabase::removeAllApplicationFonts();
        m_added.clear();
        PrivateFontLoader loader = loaderOver(m_folder.path());

        const PrivateFontCollection* collection = loader.load(QString::fromLatin1(first));
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(m_added, kFiles);
        EXPECT_EQ(collection->families(), kFamilies);
        EXPECT_TRUE(collection->contains(QStringLiteral("lx_ledmosaic")));
        EXPECT_FALSE(collection->contains(QStringLiteral("Family Nowhere")));

        // The private families now in the database never count as installed ones.
        for (const char* later : {"LX_Font", "lx_font", "Family Nowhere"}) {
            const PrivateFontCollection* again = loader.load(QString::fromLatin1(later));
            EXPECT_EQ(again, collection) << later;
            EXPECT_EQ(again->families(), kFamilies) << later;
        }
        // Another library of the process, with a loader of its own, finds them in.
        PrivateFontLoader other = loaderOver(m_folder.path());
        const PrivateFontCollection* fromOther = other.load(QStringLiteral("LX_Font"));
        ASSERT_NE(fromOther, nullptr);
        EXPECT_EQ(fromOther->families(), kFamilies);
        EXPECT_EQ(m_added, kFiles);
    }
}

TEST_F(PrivateFontsTest, MissingOrBrokenFilesAreLeftOutAndTriedAgain)
{
    const QString folder = m_folder.path() + QStringLiteral("/fonts");
    PrivateFontLoader loader = loaderOver(folder);
    const PrivateFontCollection* collection = loader.load(QStringLiteral("LX_Font"));
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->families().isEmpty());
    EXPECT_TRUE(m_added.isEmpty());

    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(copyFont(QStringLiteral("LX_Font.ttf"), folder));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/LX_Symbols.ttf"), "not a font"));
    collection = loader.load(QStringLiteral("LX_Font"));
    EXPECT_EQ(m_added, QStringList({"LX_Font.ttf", "LX_Symbols.ttf"}));
    EXPECT_EQ(collection->families(), QStringList{"LX_Font"});

    m_added.clear();
    ASSERT_TRUE(copyFont(QStringLiteral("LX_Ledmosaic.ttf"), folder));
    ASSERT_TRUE(copyFont(QStringLiteral("LX_Symbols.ttf"), folder));
    collection = loader.load(QStringLiteral("LX_Font"));
    EXPECT_EQ(m_added, QStringList({"LX_Ledmosaic.ttf", "LX_Symbols.ttf"}));
    EXPECT_EQ(collection->families(), kFamilies);
}

TEST_F(PrivateFontsTest, ProgramLoaderReadsTheResourceFolderAndRefillsTheDatabase)
{
    EXPECT_EQ(privateFontFolder(), GetAppDirectory() + QStringLiteral("/fonts"));
    for (int round = 0; round < 2; ++round) {
        const PrivateFontCollection* collection = LoadPrivateFonts(QStringLiteral("LX_Font"));
        ASSERT_NE(collection, nullptr) << round;
        EXPECT_EQ(collection->families(), kFamilies) << round;
        EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("LX_Symbols"))) << round;
        QFontDatabase::removeAllApplicationFonts();
    }
}

// The characters the clock, count, temperature and calendar displays draw, and all of ASCII.
QString displayedCharacters()
{
    QString characters;
    for (char16_t c = 0x20; c <= 0x7e; ++c)
        characters += QChar(c);
    return characters + QStringLiteral(u"\u00b0\u2103\u2109");
}

struct DigitCase
{
    const char* family;
    int pixelSize;
    int litPixels; // of the digit 8
};

TEST_F(PrivateFontsTest, FontsHoldEveryDisplayedCharacterAndDrawWholeLeds)
{
    const QString characters = displayedCharacters();
    for (const QString& family : kFamilies) {
        const QRawFont raw(privateFontFolder() + u'/' + family + QStringLiteral(".ttf"), 16);
        ASSERT_TRUE(raw.isValid()) << family.toStdString();
        EXPECT_EQ(raw.familyName(), family);
        for (const QChar c : characters)
            EXPECT_TRUE(raw.supportsCharacter(c))
                << family.toStdString() << " U+" << std::hex << int(c.unicode());
    }

    // The 8 has 17 LEDs in the 5-dot faces and 14 in the compact one. A dot is 1024/8 font
    // units, so an 8-row multiple of pixels gives each LED whole pixels: solid LEDs fill their
    // dot, mosaic LEDs half of it each way.
    const DigitCase cases[] = {
        {"LX_Font", 8, 17},          {"LX_Font", 16, 17 * 4},      {"LX_Font", 24, 17 * 9},
        {"LX_Ledmosaic", 16, 17},    {"LX_Ledmosaic", 32, 17 * 4}, {"LX_Symbols", 16, 14 * 4},
        {"LX_Symbols", 32, 14 * 16},
    };
    ASSERT_NE(LoadPrivateFonts(QStringLiteral("LX_Font")), nullptr);
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " at " << c.pixelSize);
        QFont font(QString::fromLatin1(c.family));
        font.setPixelSize(c.pixelSize);
        font.setStyleStrategy(QFont::NoAntialias);
        ASSERT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family));

        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(4, 40), QStringLiteral("8"));
        painter.end();

        int lit = 0;
        int other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) & 0xffffff;
                lit += pixel == 0;
                other += pixel != 0 && pixel != 0xffffff;
            }
        }
        EXPECT_EQ(other, 0);
        EXPECT_EQ(lit, c.litPixels);
    }
}

} // namespace
