#include "model/image/screen_preview.h"
#include "model/project/project_document.h"
#include "model/tree/attribute_node.h"

#include "tests/model/project/project_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::placeArea;

namespace {

// A screen read from a node that holds just `keys`.
ScreenInfo readFrom(std::initializer_list<std::pair<const char16_t*, const char16_t*>> keys)
{
    AttributeNode node(0, 1);
    for (const auto& [key, value] : keys)
        node.SetAttribute(QString::fromUtf16(key), QString::fromUtf16(value));
    ScreenInfo info;
    info.ReadKeys(node);
    return info;
}

TEST(ScreenRecord, KeysReadWithTheirRules)
{
    const ScreenInfo bare = readFrom({});
    EXPECT_EQ(bare.cardType, 0); // absent reads as 0, not as the default 24
    EXPECT_EQ(bare.defaultBrightness, 0);
    EXPECT_EQ(bare.zoom, 3);
    EXPECT_EQ(bare.networkMask, QByteArray("255.255.255.0"));
    EXPECT_TRUE(bare.controllerAddress.isEmpty());

    const std::pair<const char16_t*, int> zooms[] = {
        {u"1", 1}, {u"2", 2}, {u"3", 3}, {u"0", 3}, {u"4", 3}, {u"-1", 3}, {u"", 3}, {u"2x", 2},
    };
    for (const auto& [text, zoom] : zooms)
        EXPECT_EQ(readFrom({{u"zoom", text}}).zoom, zoom) << QString::fromUtf16(text).toStdString();

    const ScreenInfo read = readFrom({{u"DisableBrightnessAdjustment", u"257"},
                                      {u"BtnSetting2", u"1"},
                                      {u"strMaskTriIP", u"255.255.0.0"},
                                      {u"strTriIP", u"10.0.0.9"},
                                      {u"filepath", u"/p/a.lx3"},
                                      {u"m_strDeviceID", u"dev-1"},
                                      {u"Frequency", u"4294967297"}});
    EXPECT_EQ(read.disableBrightnessAdjustment, 1); // a byte
    EXPECT_EQ(read.buttonSetting2, 1);
    EXPECT_EQ(read.networkMask, QByteArray("255.255.0.0"));
    EXPECT_EQ(read.controllerAddress, QByteArray("10.0.0.9"));
    EXPECT_EQ(read.path, u"/p/a.lx3");
    EXPECT_EQ(read.deviceId, u"dev-1");
    EXPECT_EQ(read.frequencyIndex, 1); // wraps modulo 2^32 as the stored files were read

    // Only a row of the screen's own type names its model.
    const std::pair<int, const char16_t*> models[] = {{24, u"Tarnis-124"}, {22, u""}, {999, u""}};
    for (const auto& [cardType, name] : models) {
        ScreenInfo info;
        info.cardType = cardType;
        EXPECT_EQ(info.GetCardTypeName(), QString::fromUtf16(name)) << cardType;
    }
}

TEST(ScreenRecord, ParametersSurviveAFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"s.lx3"_s);
    ScreenInfo edited;
    edited.disableBrightnessAdjustment = 1;
    edited.networkMask = "255.255.252.0";
    edited.screenType = 1;
    edited.crossBottomHeight = 17;
    edited.brightnessSlot2Start = 3600;
    {
        CProjectDocument doc;
        CScreen* screen = doc.AddScreen();
        static_cast<ScreenInfo&>(*screen) = edited; // as the parameter dialogs assign it
        screen->SetFilePath(path);
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }
    CProjectDocument doc;
    ASSERT_TRUE(doc.OpenProjectFile(path));
    const CScreen& screen = *doc.GetScreen(0);
    EXPECT_EQ(screen.disableBrightnessAdjustment, 1);
    EXPECT_EQ(screen.networkMask, QByteArray("255.255.252.0"));
    EXPECT_EQ(screen.screenType, 1);
    EXPECT_EQ(screen.crossBottomHeight, 17);
    EXPECT_EQ(screen.brightnessSlot2Start, 3600);
    EXPECT_EQ(screen.GetCardTypeName(), u"Tarnis-124");
}

TEST(ScreenRecord, StepZoomStopsAtTheLimitsAndReachesEveryArea)
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    screen->AddProgram()->AddArea(1);
    screen->AddProgram()->AddArea(4);
    EXPECT_FALSE(screen->StepZoom(true)); // at 3 already
    EXPECT_EQ(screen->zoom, 3);
    EXPECT_TRUE(screen->StepZoom(false));
    EXPECT_TRUE(screen->StepZoom(false));
    EXPECT_FALSE(screen->StepZoom(false));
    EXPECT_EQ(screen->zoom, 1);
    EXPECT_TRUE(screen->StepZoom(true));
    EXPECT_TRUE(screen->StepZoom(true));
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(doc.GetArea(0, p, 0)->display().nZoom, 3);
        EXPECT_EQ(doc.GetArea(0, p, 0)->GetRect().width, 96);
    }
}

TEST(ScreenRecord, OverlapCheckLooksAtSelectedProgramsOnly)
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    CProgram* touching = screen->AddProgram(); // areas that only touch
    placeArea(*touching, 1, 0, 0, 32, 16);
    placeArea(*touching, 1, 32, 0, 32, 16);
    CProgram* unselected = screen->AddProgram();
    placeArea(*unselected, 1, 0, 0, 32, 16);
    placeArea(*unselected, 1, 10, 10, 32, 16);
    unselected->ProgramCheck = 0;
    CProgram* overlapping = screen->AddProgram();
    placeArea(*overlapping, 1, 0, 0, 32, 16);
    placeArea(*overlapping, 1, 31, 15, 32, 16);

    int index = -1;
    EXPECT_TRUE(screen->FindOverlappingRegions(index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(screen->CountSelectedPrograms(), 2);
    overlapping->ProgramCheck = 0;
    EXPECT_FALSE(screen->FindOverlappingRegions(index));
    EXPECT_EQ(screen->CountSelectedPrograms(), 1);
}

TEST(ScreenPreview, DotsBandAndFrame)
{
    ScreenInfo screen;
    screen.width = 2;
    screen.height = 1;
    const QRgb unlit = 0xFF000000 | kUnlitDotColour;
    const QRgb black = 0xFF000000;
    const QRgb band = 0xFF000000 | kPreviewBandColour;

    screen.zoom = 3;
    QImage picture = DrawScreenPreview(screen, 5);
    ASSERT_EQ(picture.size(), QSize(6, 8));
    EXPECT_EQ(picture.depth(), 24);
    EXPECT_EQ(picture.pixel(2, 2), band);
    EXPECT_EQ(picture.pixel(0, 2), black); // the frame
    // The second dot: 2 x 2 pixels at (3, 5) of its 3 x 3 cell; its last row and column black.
    EXPECT_EQ(picture.pixel(3, 5), unlit);
    EXPECT_EQ(picture.pixel(4, 6), unlit);
    EXPECT_EQ(picture.pixel(3, 7), black);

    screen.width = 4;
    screen.height = 3;
    screen.zoom = 2;
    picture = DrawScreenPreview(screen, 0);
    ASSERT_EQ(picture.size(), QSize(8, 6));
    EXPECT_EQ(picture.pixel(2, 2), unlit); // dot (1, 1): one pixel of its 2 x 2 cell
    EXPECT_EQ(picture.pixel(3, 2), black);
    EXPECT_EQ(picture.pixel(2, 3), black);

    screen.zoom = 1;
    picture = DrawScreenPreview(screen, 0);
    ASSERT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(picture.pixel(1, 1), unlit);

    const std::pair<const char*, ScreenInfo> nulls[] = {
        {"colour -1",
         [] {
             ScreenInfo s;
             s.color = -1;
             return s;
         }()},
        {"no dots",
         [] {
             ScreenInfo s;
             s.width = 0;
             return s;
         }()},
        {"too wide",
         [] {
             ScreenInfo s;
             s.width = 60000;
             return s;
         }()},
        {"zoom 0",
         [] {
             ScreenInfo s;
             s.zoom = 0;
             return s;
         }()},
    };
    for (const auto& [name, info] : nulls)
        EXPECT_TRUE(DrawScreenPreview(info, 5).isNull()) << name;
}

TEST(ScreenPreview, IsCachedUntilRebuilt)
{
    CProjectDocument doc;
    CScreen* screen = doc.AddScreen();
    const QImage* first = screen->CreatePreviewBitmap(10, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(384, 106));
    screen->width = 64;
    EXPECT_EQ(screen->CreatePreviewBitmap(10, false)->width(), 384);
    EXPECT_EQ(screen->CreatePreviewBitmap(10, true)->width(), 192);
    screen->color = -1;
    EXPECT_EQ(screen->CreatePreviewBitmap(10, true), nullptr);
}

} // namespace
