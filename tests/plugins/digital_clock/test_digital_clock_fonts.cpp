// What a controller receives of a digital clock in a program face does not depend on the fonts
// installed on the sender's machine.

#include "model/area/region.h"
#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_clock.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A clock whose texts all have one width whatever the moment, so that two compilations a moment
// apart agree: Chinese week names, and the date and time with Chinese units, which the program
// face lacks and the fallback face draws.
bool saveClockProject(const QString& path)
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    if (!screen || !doc.AddProgram(0))
        return false;
    screen->communicationType = kMediumEthernet;
    CRegion* area = doc.AddArea(0, 0, kDigitalClockArea);
    if (!area)
        return false;
    auto* clock = static_cast<TimerItemParams*>(area->GetParamBlock());
    clock->strFontType = QStringLiteral("LX_Font");
    clock->FontSize = 13;
    clock->ShowDate = clock->ShowWeek = clock->ShowTime = 1;
    clock->DateStyle = 5;
    clock->WeekStyle = 0;
    clock->TimeStyle = 2;
    return doc.SaveScreen(0, path).ok;
}

TEST(DigitalClockFonts, AFaceWithEveryGlyphInstalledChangesNoByteOfTheImage)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("clock.lx3"));
    ASSERT_TRUE(saveClockProject(project));
    const QString fontConfig = testsupport::writeFontConfigWithEveryGlyph(folder.path());
    ASSERT_FALSE(fontConfig.isEmpty());

    // The image id is fixed: a compilation otherwise draws one of its own.
    const auto compile = [&project](const QString& image) {
        const testsupport::ToolRun run = testsupport::runLxtool(
            {u"image"_qs, project, u"--image-id"_qs, u"7"_qs, u"-o"_qs, image});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    };
    const QString plain = folder.filePath(QStringLiteral("plain.bin"));
    compile(plain);
    const QString withFace = folder.filePath(QStringLiteral("with-face.bin"));
    {
        const testsupport::ScopedEnvironment fonts("FONTCONFIG_FILE",
                                                   QFile::encodeName(fontConfig));
        compile(withFace);
    }
    const QByteArray image = testsupport::readFile(plain);
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(testsupport::readFile(withFace).toHex(), image.toHex());
}

} // namespace
