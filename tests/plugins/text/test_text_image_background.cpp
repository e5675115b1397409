// A text area's image background set through the background library's settings (the built
// library, its dialogs offscreen, a picture type chosen in the library dialog) reaches the screen
// image that `lxtool image` compiles from the saved project.

#include "lxbackground/background_library_file.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"
#include "platform/app_folders.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/plugin_loader.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QByteArray kText =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "\\f0\\fs16\\cf1 Lumexa}";

qsizetype be32(const QByteArray& bytes, qsizetype at)
{
    return qsizetype(qFromBigEndian<quint32>(bytes.constData() + at));
}

// A user library of two picture types, built for this program folder so that it is kept.
bool writeUserLibrary(const BackgroundLibraryPlaces& places, const QString& picture)
{
    const QByteArray path = picture.toUtf8();
    QByteArray types;
    for (const char* key : {"Type001", "Type002"})
        types += QByteArray("<") + key + " Counts=\"2\" TypeName=\"" + key +
                 "\" FileType=\"Pack\" Speed=\"50\" Select=\"0\"><Index_0>" + path +
                 "</Index_0><Index_1>" + path + "</Index_1></" + key + ">\r\n";
    return testsupport::writeFile(
        places.libraryPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BackgroundType>\r\n" +
                                types + "<Config SystemDir=\"" + places.programFolder.toUtf8() +
                                "\"/>\r\n</BackgroundType>\r\n");
}

TEST(TextImageBackground, SettingsChosenThroughTheLibraryReachTheScreenImage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("p.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const BackgroundLibraryPlaces places = userBackgroundLibraryPlaces();
    ASSERT_TRUE(writeUserLibrary(places, picture));

    PluginLibrary library;
    ASSERT_TRUE(library.load(GetLibraryDirectory(), QString::fromLatin1(kBackgroundLibraryFileName),
                             kBackgroundLibraryEntry))
        << library.errorString().toStdString();
    BackgroundFunctions* table = library.functions<BackgroundFunctions>();
    ASSERT_NE(table, nullptr);

    const QString project = folder.filePath(QStringLiteral("background.lx3"));
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    ASSERT_NE(screen, nullptr);
    screen->SetFilePath(project);
    ASSERT_NE(doc.AddProgram(0), nullptr);
    CRegion* area = doc.AddArea(0, 0, kMultiLineTextArea);
    ASSERT_NE(area, nullptr);
    QString digits;
    BytesToDecimalString(reinterpret_cast<const std::uint8_t*>(kText.constData()), digits,
                         int(kText.size()));
    area->node()->SetAttribute(QStringLiteral("Content"), digits);
    area->node()->SetAttributeInt(QStringLiteral("DataLength"), int(kText.size()));
    auto* params = static_cast<TextItemParams*>(area->GetParamBlock());
    params->background.useBG = 1;

    testsupport::onNextModalWindow([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>("effect")->setValue(3);
        dialog->findChild<QSpinBox*>("speed")->setValue(6);
        testsupport::onNextModalWindow([](QWidget* libraryDialog) {
            libraryDialog->findChild<QWidget*>("Type002")
                ->findChild<QRadioButton*>("choose")
                ->click();
            libraryDialog->findChild<QPushButton*>("ok")->click();
        });
        dialog->findChild<QPushButton*>("image")->click();
        dialog->findChild<QPushButton*>("ok")->click();
    });
    ASSERT_EQ(table->OpenSettings(&area->display(), &params->background), kBackgroundChanged);
    ASSERT_TRUE(doc.SaveAllScreens().ok());
    QFile::remove(places.libraryPath);

    const QString compiled = folder.filePath(QStringLiteral("image.bin"));
    const testsupport::ToolRun run =
        testsupport::runLxtool({QStringLiteral("image"), project, QStringLiteral("-o"), compiled});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray bytes = testsupport::readFile(compiled);
    // The area's six background bytes follow its content: useBG, effect, picture (the chosen
    // type's place in the library), colour, speed, count (the type's pictures).
    ASSERT_GE(bytes.size(), 64);
    const qsizetype program = be32(bytes, 60);
    ASSERT_LE(program + 52, bytes.size());
    const qsizetype block = be32(bytes, program + 48);
    ASSERT_LE(block + 30, bytes.size());
    const qsizetype background = block + be32(bytes, block + 26);
    ASSERT_LE(background + 6, bytes.size());
    EXPECT_EQ(bytes.mid(background, 6), QByteArray("\x01\x03\x01\x00\x06\x02", 6));
}

} // namespace
