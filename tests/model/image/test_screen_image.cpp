#include "model/image/resource_glyphs.h"
#include "model/image/screen_image_area.h"
#include "model/image/screen_image_buffer.h"
#include "model/image/screen_image_program.h"
#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"

#include "platform/local_time.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/picture_file.h"

#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/image/test_screen_image_support.h"
#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace testsupport;

namespace {

// A document with one screen and `programs` empty programs, each with a fixed date window.
struct Project
{
    explicit Project(int programs = 1)
    {
        screen = doc.AddScreen();
        for (int i = 0; i < programs; ++i)
            addProgram();
    }
    CProgram* addProgram()
    {
        CProgram* program = screen->AddProgram();
        program->DateStart = 1700000000; // 2023-11-14 22:13:20 UTC
        program->DateEnd = program->DateStart + 7 * 86400;
        return program;
    }
    CProgram& program(int index) const { return *screen->GetProgram(index); }

    CProjectDocument doc;
    CScreen* screen = nullptr;
};

// The offsets of the area blocks listed in the program block at `program`.
std::vector<std::uint32_t> areaSlots(const QByteArray& image, qsizetype program)
{
    std::vector<std::uint32_t> slots;
    for (int k = 0; k < byteAt(image, program + 47); ++k)
        slots.push_back(be32(image, program + 48 + 4 * k));
    return slots;
}

TEST(ScreenImage, OneEmptyProgram)
{
    Project project;
    const ScreenImage image = buildImage(*project.screen);
    const QByteArray& bytes = image.bytes;
    ASSERT_EQ(bytes.size(), 200 + 80 + 2);
    EXPECT_TRUE(bytes.startsWith("HS"));
    EXPECT_TRUE(bytes.endsWith("HS"));
    EXPECT_EQ(image.headerLength, 200);
    EXPECT_EQ(be16(bytes, 11), 200u);
    EXPECT_EQ(be16(bytes, 16), 0x1234u); // the image id
    EXPECT_EQ(byteAt(bytes, 59), 1);
    EXPECT_EQ(be32(bytes, 60), 200u);
    EXPECT_EQ(be32(bytes, 64), 0u);
    EXPECT_EQ(byteAt(bytes, 200 + 47), 0); // no areas
    EXPECT_EQ(be32(bytes, 51), 0u);        // no split-screen block
    EXPECT_FALSE(image.overflow);
    EXPECT_FALSE(image.refusal);
    EXPECT_TRUE(image.notices.empty());
}

TEST(ScreenImage, ScreenHeaderFields)
{
    struct Case
    {
        const char* what;
        std::function<void(CScreen&)> set;
        qsizetype at;
        int width;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"default model", [](CScreen&) {}, 2, 1, 24},
        {"frequency 3", [](CScreen& s) { s.frequencyIndex = 3; }, 5, 1, 100},
        {"frequency 0", [](CScreen& s) { s.frequencyIndex = 0; }, 5, 1, 0},
        {"frequency 8", [](CScreen& s) { s.frequencyIndex = 8; }, 5, 1, 200},
        {"frequency 9", [](CScreen& s) { s.frequencyIndex = 9; }, 5, 1, 0},
        {"frequency -1", [](CScreen& s) { s.frequencyIndex = -1; }, 5, 1, 0},
        {"switch on at 06:00", [](CScreen& s) { s.switchOnTime = 21600; }, 27, 3, 0x005460},
        {"switch off at 22:00", [](CScreen&) {}, 30, 3, 79200},
        {"low byte of a byte field", [](CScreen& s) { s.ghosting = 0x1FE; }, 3, 1, 0xFE},
        {"unit id, 16 bits", [](CScreen& s) { s.unitBoardId = 0x12345; }, 14, 2, 0x2345},
        {"width", [](CScreen& s) { s.width = 4096; }, 18, 2, 4096},
        {"height", [](CScreen& s) { s.height = 512; }, 20, 2, 512},
        {"brightness slot time", [](CScreen& s) { s.brightnessSlot2Start = 86399; }, 48, 3, 86399},
        {"brightness byte", [](CScreen& s) { s.disableBrightnessAdjustment = 1; }, 10, 1, 1},
        {"second button byte", [](CScreen& s) { s.buttonSetting2 = 7; }, 13, 1, 7},
        {"background", [](CScreen& s) { s.backgroundImageAllowed = 1; }, 55, 1, 1},
    };
    for (const Case& c : cases) {
        Project project;
        c.set(*project.screen);
        const QByteArray bytes = buildImage(*project.screen).bytes;
        EXPECT_EQ(beField(bytes, c.at, c.width), c.expected) << c.what;
    }
}

TEST(ScreenImage, ProgramHeaderFields)
{
    struct Case
    {
        const char* what;
        std::function<void(CProgram&)> set;
        qsizetype at;
        int width;
        std::uint32_t expected;
    };
    const auto onlyWeekdays = [](bool sunday, bool saturday) {
        return [sunday, saturday](CProgram& p) {
            p.MondayEnbaled = p.TuesdayEnbaled = p.WednesdayEnbaled = p.ThursdayEnbaled =
                p.FridayEnbaled = 0;
            p.SundayEnbaled = sunday;
            p.SaturdayEnbaled = saturday;
        };
    };
    const Case cases[] = {
        {"Sunday and Saturday", onlyWeekdays(true, true), 18, 1, 0x41},
        {"every day", [](CProgram&) {}, 18, 1, 0x7F},
        {"weights taken as stored", [](CProgram& p) { p.SundayEnbaled = 3; }, 18, 1, 0x81},
        {"play length", [](CProgram& p) { p.PlayLength = 0x123456; }, 15, 3, 0x123456},
        {"play type", [](CProgram& p) { p.PlayType = 1; }, 14, 1, 1},
        {"daily start", [](CProgram& p) { p.timeStart = 3600; }, 8, 3, 3600},
        {"daily end", [](CProgram&) {}, 11, 3, 86399},
        {"no classic border: effect 201", [](CProgram&) {}, 19, 1, 201},
        {"classic border effect",
         [](CProgram& p) {
             p.BorderType = 1;
             p.EffectTypeClassic = 5;
         },
         19, 1, 5},
        {"classic border speed", [](CProgram& p) { p.SpeedClassic = 300; }, 20, 2, 300},
        {"magic border width",
         [](CProgram& p) {
             p.BorderType = 2;
             p.WidthMagic = 3;
         },
         1, 1, 3},
        {"no magic border width on a classic border",
         [](CProgram& p) {
             p.BorderType = 1;
             p.WidthMagic = 3;
         },
         1, 1, 0},
        {"magic speed", [](CProgram&) {}, 4, 1, 9},
    };
    for (const Case& c : cases) {
        Project project;
        c.set(project.program(0));
        const QByteArray bytes = buildImage(*project.screen).bytes;
        EXPECT_EQ(beField(bytes, 200 + c.at, c.width), c.expected) << c.what;
    }
}

TEST(ScreenImage, TickedProgramsInStoredOrder)
{
    Project project(3);
    for (int i = 0; i < 3; ++i)
        project.program(i).PlayLength = 100 + i;
    project.program(0).ProgramCheck = 0;
    // The file stores the programs in the order of their nodes: 2, 1, 0 after the swap.
    project.doc.SwapProgramOrder(0, 0, 2);

    const QByteArray bytes = buildImage(*project.screen).bytes;
    ASSERT_EQ(byteAt(bytes, 59), 2);
    EXPECT_EQ(be32(bytes, 60), 200u);
    EXPECT_EQ(be32(bytes, 64), 280u);
    EXPECT_EQ(be24(bytes, 200 + 15), 102u);
    EXPECT_EQ(be24(bytes, 280 + 15), 101u);
    EXPECT_EQ(bytes.size(), 200 + 2 * 80 + 2);
}

TEST(ScreenImage, HeaderLengthFollowsTheProgramCount)
{
    struct Case
    {
        int programs;
        int headerLength;
    };
    for (const Case c : {Case{35, 200}, Case{36, 1000}, Case{235, 1000}}) {
        Project project(c.programs);
        const ScreenImage image = buildImage(*project.screen);
        const QByteArray& bytes = image.bytes;
        ASSERT_EQ(bytes.size(), c.headerLength + c.programs * 80 + 2) << c.programs;
        EXPECT_EQ(image.headerLength, c.headerLength);
        EXPECT_EQ(be16(bytes, 11), std::uint32_t(c.headerLength));
        EXPECT_EQ(byteAt(bytes, 59), c.programs);
        // Offsets count from the header's real end, so each points at its program block.
        for (int i = 0; i < c.programs; ++i)
            EXPECT_EQ(be32(bytes, 60 + 4 * i), std::uint32_t(c.headerLength + 80 * i));
    }
}

TEST(ScreenImage, MoreProgramsThanTheHeaderListsAreRefused)
{
    Project project(236);
    const ScreenImage image = buildImage(*project.screen);
    EXPECT_TRUE(image.bytes.isEmpty());
    ASSERT_TRUE(image.refusal);
    EXPECT_EQ(image.refusal->key, u"ImageTooManyPrograms");
    EXPECT_EQ(image.refusal->arguments, QStringList({u"236"_s, u"235"_s}));
}

class ScreenImageAreas : public ::testing::Test
{
protected:
    void TearDown() override
    {
        text.setSendData({});
        clock.setSendData({});
    }

    // Text (Scribelet), digital clock (Timer); calendar (type 10) and temperature-humidity
    // (type 11) both answered by the Almanac fake. Hypertext and Excel have no plug-in here.
    FakePluginHost host{
        {{1, u"Scribelet"_s}, {3, u"Timer"_s}, {10, u"Almanac"_s}, {11, u"Almanac"_s}}};
    fakeplugins::FakeItemControl text{u"Scribelet"_s};
    fakeplugins::FakeItemControl clock{u"Timer"_s};
    fakeplugins::FakeItemControl calendar{u"Almanac"_s};
};

TEST_F(ScreenImageAreas, BlocksCarryThePluginBytes)
{
    Project project;
    CProgram& program = project.program(0);
    placeArea(program, 1, 0, 0, 64, 16);
    placeArea(program, 4, 64, 0, 6, 16); // 6 dots wide: the controller gets 8
    placeArea(program, 12, 0, 16, 32, 16);
    text.queueSendData("TEXT");
    clock.queueSendData("CLOCK!");
    calendar.queueSendData("TH");

    const ScreenImage image = buildImage(*project.screen);
    const QByteArray& bytes = image.bytes;
    EXPECT_TRUE(image.notices.empty());
    EXPECT_EQ(host.editorsAskedFor, std::vector<int>({1, 3, 11}));
    const std::vector<std::uint32_t> slots = areaSlots(bytes, 200);
    // Text block: 40 + 4 content bytes + 6 background bytes; clock: 40 + 6.
    ASSERT_EQ(slots, std::vector<std::uint32_t>({280, 330, 376}));
    ASSERT_EQ(bytes.size(), 376 + 40 + 2 + 2);

    struct Expected
    {
        qsizetype at;
        char code;
        std::uint32_t x, y, width, height;
        QByteArray content;
        std::uint32_t textEffect;
        std::uint32_t trailer;
    };
    const Expected blocks[] = {
        {280, '0', 0, 0, 64, 16, "TEXT", 0, 44},
        {330, '2', 64, 0, 8, 16, "CLOCK!", 0xFFFF, 46},
        {376, '7', 0, 16, 32, 16, "TH", 0xFFFF, 42},
    };
    for (const Expected& block : blocks) {
        const qsizetype at = block.at;
        EXPECT_EQ(byteAt(bytes, at + 1), block.code) << at;
        EXPECT_EQ(be16(bytes, at + 2), block.x) << at;
        EXPECT_EQ(be16(bytes, at + 4), block.y) << at;
        EXPECT_EQ(be16(bytes, at + 6), block.width) << at;
        EXPECT_EQ(be16(bytes, at + 8), block.height) << at;
        EXPECT_EQ(byteAt(bytes, at + 17), 0) << at; // no border record
        EXPECT_EQ(be16(bytes, at + 24), block.textEffect) << at;
        EXPECT_EQ(be32(bytes, at + 26), block.trailer) << at;
        EXPECT_EQ(be32(bytes, at + 32), std::uint32_t(block.content.size())) << at;
        EXPECT_EQ(be32(bytes, at + 36), std::uint32_t(at + 40)) << at;
        EXPECT_EQ(bytes.mid(at + 40, block.content.size()), block.content) << at;
    }
}

// The image makes room for the programs to come from the size of those written; programs far
// larger or smaller than the ones before still land whole at the offsets the header lists.
TEST_F(ScreenImageAreas, ProgramsOfVeryDifferentSizesKeepTheirBytes)
{
    const QByteArray contents[] = {QByteArray(3, 'a'), QByteArray(70000, 'b'), QByteArray(10, 'c'),
                                   QByteArray(300000, 'd'), QByteArray(1, 'e')};
    Project project(int(std::size(contents)));
    for (int i = 0; i < int(std::size(contents)); ++i) {
        placeArea(project.program(i), 4, 0, 0, 32, 16);
        clock.queueSendData(contents[i]);
    }
    const QByteArray bytes = buildImage(*project.screen).bytes;
    qsizetype at = 200;
    for (int i = 0; i < int(std::size(contents)); ++i) {
        EXPECT_EQ(be32(bytes, 60 + 4 * i), std::uint32_t(at)) << i;
        ASSERT_EQ(areaSlots(bytes, at), std::vector<std::uint32_t>({std::uint32_t(at + 80)})) << i;
        EXPECT_EQ(bytes.mid(at + 120, contents[i].size()), contents[i]) << i;
        at += 80 + 40 + contents[i].size();
    }
    EXPECT_EQ(bytes.size(), at + 2);
    EXPECT_EQ(bytes.mid(at), QByteArray("HS"));
}

TEST_F(ScreenImageAreas, BuildPausesBetweenTheAreasOfOneProgram)
{
    Project project;
    for (int k = 0; k < 3; ++k)
        placeArea(project.program(0), 1, 32 * k, 0, 32, 16);
    text.setSendData("TEXT");
    const auto areasBuilt = [] {
        const std::vector<std::string> calls = fakeplugins::calls();
        return int(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.find("BuildSendData") != std::string::npos;
        }));
    };
    std::vector<int> builtAtPauses;
    ScreenImageInputs inputs;
    inputs.betweenSteps = [&] { builtAtPauses.push_back(areasBuilt()); };
    fakeplugins::clearCalls();
    BuildScreenImage(*project.screen, inputs);
    // A single long program lets the user-interface thread breathe after every area.
    EXPECT_EQ(builtAtPauses, (std::vector<int>{1, 2, 3}));
}

TEST_F(ScreenImageAreas, AreasWithoutBytesAreLeftOutAndNamed)
{
    Project project(2);
    CProgram& first = project.program(0);
    placeArea(first, 3, 0, 0, 32, 16);  // hypertext: no plug-in loaded
    placeArea(first, 1, 32, 0, 32, 16); // the plug-in gives nothing
    placeArea(first, 4, 64, 0, 32, 16);
    placeArea(project.program(1), 9, 0, 0, 32, 16); // Excel: never a plug-in
    text.queueSendData(QByteArray());
    clock.queueSendData("12:00");

    const ScreenImage image = buildImage(*project.screen);
    const QByteArray& bytes = image.bytes;
    const std::vector<ImageNotice> expected = {
        {u"AreaPluginMissing"_s, {u"1"_s, u"1"_s}},
        {u"AreaNoSendData"_s, {u"1"_s, u"2"_s}},
        {u"AreaPluginMissing"_s, {u"2"_s, u"1"_s}},
    };
    EXPECT_EQ(image.notices, expected);
    // Only the clock is listed, in slot 0; the second program lists nothing.
    EXPECT_EQ(areaSlots(bytes, 200), std::vector<std::uint32_t>({280}));
    EXPECT_EQ(byteAt(bytes, 280 + 1), '2');
    EXPECT_EQ(be32(bytes, 64), 280u + 40 + 5);
    EXPECT_TRUE(areaSlots(bytes, 325).empty());
    EXPECT_EQ(bytes.size(), 325 + 80 + 2);
}

// The files areas name that are there but cannot be read are named, each with its reason, and
// the areas are sent as before; missing files, and files an area does not read, pass in silence.
TEST(ScreenImage, FilesTheAreasNameThatCannotBeReadAreNamed)
{
    // Hypertext (type 2), multi-colour text (type 7) and Flash (type 9).
    FakePluginHost host{{{2, u"Markleaf"_s}, {7, u"Chromaglyph"_s}, {9, u"Reelpane"_s}}};
    fakeplugins::FakeItemControl hypertext{u"Markleaf"_s};
    fakeplugins::FakeItemControl colourText{u"Chromaglyph"_s};
    fakeplugins::FakeItemControl flash{u"Reelpane"_s};
    for (fakeplugins::FakeItemControl* plugin : {&hypertext, &colourText, &flash})
        plugin->setSendData("DATA");
    const auto quiet = qScopeGuard([&] {
        for (fakeplugins::FakeItemControl* plugin : {&hypertext, &colourText, &flash})
            plugin->setSendData({});
    });
    QTemporaryDir folder;
    const auto file = [&](const QString& name) { return folder.filePath(name); };
    QFile large(file(u"large.png"_s));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(kLargestPictureFile + 1));
    large.close();
    ASSERT_TRUE(testsupport::writeFile(file(u"fine.png"_s), "picture"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file(u"pipe.xml"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"folder.hf"_s));

    using AreaKeys = std::vector<std::pair<QString, QString>>;
    Project project;
    CProgram& program = project.program(0);
    const auto place = [&](int kind, int x, const AreaKeys& keys) {
        CRegion* area = placeArea(program, kind, x, 0, 16, 16);
        for (const auto& [key, value] : keys)
            area->node()->SetAttribute(key, value);
        area->LoadFromNode(*area->node(), false);
    };
    place(kHyperTextArea, 0,
          {{u"ItemCount"_s, u"4"_s},
           {u"FileName0"_s, file(u"fine.png"_s)},
           {u"FileName1"_s, file(u"large.png"_s)},
           {u"FileName2"_s, file(u"missing.png"_s)},
           {u"FileName3"_s, file(u"folder.hf"_s)}});
    place(kFlashArea, 16, {{u"Path"_s, u"/dev/zero"_s}});
    const QByteArray library = QFile::encodeName(file(u"pipe.xml"_s));
    QString libraryDigits;
    BytesToDecimalString(reinterpret_cast<const std::uint8_t*>(library.constData()), libraryDigits,
                         int(library.size()));
    const AreaKeys libraryKeys = {
        {u"BackgroundConfigFileName"_s, libraryDigits},
        {u"BackgroundConfigFileNameLength"_s, QString::number(library.size())}};
    AreaKeys withBackground = libraryKeys;
    withBackground.push_back({u"BackgroundColor"_s, u"1"_s});
    place(kColorTextArea, 32, withBackground);
    // A text without a background never reads its library.
    place(kColorTextArea, 48, libraryKeys);

    const ScreenImage image = buildImage(*project.screen);
    const auto notice = [](const char* area, const QString& path, FileReadFault fault) {
        return ImageNotice{
            u"AreaFileNotRead"_s,
            {u"1"_s, QString::fromLatin1(area), path, languageText(fileReadFaultKey(fault))}};
    };
    EXPECT_EQ(image.notices, (std::vector<ImageNotice>{
                                 notice("1", file(u"large.png"_s), FileReadFault::TooLarge),
                                 notice("1", file(u"folder.hf"_s), FileReadFault::NotRegular),
                                 notice("2", u"/dev/zero"_s, FileReadFault::NotRegular),
                                 notice("3", file(u"pipe.xml"_s), FileReadFault::NotRegular),
                             }));
    EXPECT_EQ(areaSlots(image.bytes, 200).size(), 4u);
}

TEST_F(ScreenImageAreas, AProgramListsAtMostEightAreas)
{
    Project project;
    CProgram& program = project.program(0);
    for (int i = 0; i < 9; ++i)
        placeArea(program, 1, 8 * i, 0, 8, 8);
    // Nine areas of which one gives nothing fit; nine with bytes do not.
    text.setSendData("x");
    text.queueSendData(QByteArray());
    const ScreenImage fits = buildImage(*project.screen);
    EXPECT_EQ(areaSlots(fits.bytes, 200).size(), 8u);
    EXPECT_EQ(fits.notices.size(), 1u);

    const ScreenImage refused = buildImage(*project.screen);
    EXPECT_TRUE(refused.bytes.isEmpty());
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->key, u"ImageTooManyAreas");
    EXPECT_EQ(refused.refusal->arguments, QStringList({u"1"_s, u"8"_s}));
}

TEST_F(ScreenImageAreas, MemoryLimitStopsTheBuild)
{
    // 2 MB (Memory 0): three programs with 1 MB each pass it with the second; the third is left.
    Project big(3);
    for (int i = 0; i < 3; ++i)
        placeArea(big.program(i), 1, 0, 0, 32, 16);
    text.setSendData(QByteArray(1 << 20, 'm'));
    const ScreenImage twoMegabytes = buildImage(*big.screen);
    EXPECT_TRUE(twoMegabytes.overflow);
    EXPECT_EQ(byteAt(twoMegabytes.bytes, 59), 2);

    // Memory 2 has no room at all: the first program is written, then the build stops, and the
    // header of 36 ticked programs is cut to 200 bytes with every offset moved along.
    Project none(36);
    none.screen->programMemory = 2;
    placeArea(none.program(0), 4, 0, 0, 32, 16);
    clock.queueSendData("AB");
    const ScreenImage image = buildImage(*none.screen);
    const QByteArray& bytes = image.bytes;
    EXPECT_TRUE(image.overflow);
    EXPECT_EQ(image.headerLength, 200);
    EXPECT_EQ(be16(bytes, 11), 200u);
    EXPECT_EQ(byteAt(bytes, 59), 1);
    EXPECT_EQ(be32(bytes, 60), 200u);
    EXPECT_EQ(areaSlots(bytes, 200), std::vector<std::uint32_t>({280}));
    EXPECT_EQ(be32(bytes, 280 + 36), 320u);
    EXPECT_EQ(bytes.mid(320), QByteArray("ABHS"));
}

TEST(ScreenImage, AreaHeaderFromTheBlockFields)
{
    AreaImageFields fields;
    fields.borderType = 1;
    fields.widthMagic = 2;
    fields.lengthMagic = 4;
    fields.effectMagic = 5;
    fields.speedMagic = 6;
    AreaImageFields::Text text;
    text.vAlign = 1;
    text.showMode = 204;
    text.showTime = 0x0102;
    text.clearMode = 7;
    text.clearTime = 0x0304;
    text.dwellTime = 0x0506;
    text.effectParameter = 0xABCD;
    text.background = {1, 2, 3, 4, 5, 6};
    fields.text = text;
    const QByteArray planes("RRGGBB");

    ImageBuffer image;
    image.appendZeros(10);
    appendAreaBlock(image, {2, AreaRect{1, 3, 20, 11}, fields, "data", &planes});
    const QByteArray block = image.bytes().mid(10);
    const QByteArray header = QByteArray::fromHex("00"
                                                  "30"                  // kind 2: "0"
                                                  "0003 0005"           // x + 2, y + 2
                                                  "0010 0008"           // width - 4; height 7 -> 8
                                                  "01 cc 0102"          // align, show mode and time
                                                  "07 0304"             // clear mode and time
                                                  "02 02 04 05 06 0006" // border record
                                                  "abcd"                // text effect
                                                  "00000032"            // trailing bytes at 50
                                                  "0506"                // dwell time
                                                  "00000004 00000032"); // content at 10 + 40
    EXPECT_EQ(block.first(40).toHex(' '), header.toHex(' '));
    EXPECT_EQ(block.mid(40), QByteArray("dataRRGGBB\x01\x02\x03\x04\x05\x06"));

    // Without a border record the border bytes stay 0, but the rectangle still leaves room for
    // the border the area says it has.
    ImageBuffer plain;
    appendAreaBlock(plain, {5, AreaRect{0, 0, 6, 40}, fields, "d", nullptr});
    EXPECT_EQ(plain.bytes().mid(1, 9).toHex(' '), QByteArray("33 00 02 00 02 00 08 00 24"));
    EXPECT_EQ(plain.bytes().mid(17, 7), QByteArray(7, '\0'));
    EXPECT_EQ(be16(plain.bytes(), 24), 0xFFFFu);
    EXPECT_EQ(plain.bytes().size(), 41); // no background bytes for other kinds
}

TEST(ScreenImage, ItemCodes)
{
    const QByteArray codes("001234511167");
    for (int kind = 1; kind <= 12; ++kind)
        EXPECT_EQ(areaItemCode(kind), codes[kind - 1]) << kind;
}

TEST(ScreenImage, SplitScreenBlock)
{
    Project project;
    CScreen& screen = *project.screen;
    screen.screenType = 1;
    screen.crossTopY = 1;
    screen.crossTopWidth = 32;
    screen.crossTopHeight = 16;
    screen.crossCenterX = 2;
    screen.crossCenterY = 16;
    screen.crossCenterWidth = 96;
    screen.crossCenterHeight = 32;
    screen.crossBottomY = 48;
    screen.crossBottomWidth = 100; // wider than the centre: the difference wraps in 16 bits
    screen.crossBottomHeight = 16;
    const QByteArray bytes = buildImage(screen).bytes;
    ASSERT_EQ(bytes.size(), 200 + 80 + 24 + 2);
    EXPECT_EQ(be32(bytes, 51), 280u);
    EXPECT_EQ(bytes.mid(280, 24).toHex(' '),
              QByteArray("00 40 00 01 00 20 00 10 00 02 00 10 00 60 00 20 "
                         "ff fc 00 30 00 64 00 10"));

    // Widths of a damaged file at the ends of their range: the differences still wrap.
    screen.crossCenterWidth = INT_MIN;
    screen.crossTopWidth = 1;
    screen.crossBottomWidth = INT_MAX;
    const QByteArray damaged = buildImage(screen).bytes.mid(280, 24);
    EXPECT_EQ(damaged.mid(0, 2).toHex(), "ffff");
    EXPECT_EQ(damaged.mid(16, 2).toHex(), "0001");
}

TEST(BorderPlanes, CustomPatternReadFromItsLastEightBytes)
{
    // 9 x 2 dots, rows of 27 bytes padded to 28: (0,0) red, (8,0) white, (1,1) blue at 126 (not
    // lit) and (2,1) green.
    QByteArray pattern(2 * 28, '\0');
    const auto pixel = [&pattern](int x, int y, uchar blue, uchar green, uchar red) {
        pattern[y * 28 + 3 * x] = char(blue);
        pattern[y * 28 + 3 * x + 1] = char(green);
        pattern[y * 28 + 3 * x + 2] = char(red);
    };
    pixel(0, 0, 0, 0, 255);
    pixel(8, 0, 255, 255, 255);
    pixel(1, 1, 126, 0, 0);
    pixel(2, 1, 0, 127, 0);
    pattern.append(QByteArray::fromHex("00000009 00000002"));

    BorderPattern custom;
    custom.typeMagic = 2;
    custom.custom = pattern;
    const BorderPlanes planes = borderPatternPlanes(custom);
    EXPECT_EQ(planes.status, BorderPlanes::Planes);
    // Red, green, blue planes of 2 rows x 2 bytes.
    EXPECT_EQ(planes.planes.toHex(' '), QByteArray("80 80 00 00 00 80 20 00 00 80 00 00"));
    QByteArray swapped = planes.planes;
    swapBlueGreenPlanes(swapped);
    EXPECT_EQ(swapped.toHex(' '), QByteArray("80 80 00 00 00 80 00 00 00 80 20 00"));

    // The empty pattern the custom editor stores: 32 x 4 unlit dots.
    custom.custom = QByteArray(384, '\0') + QByteArray::fromHex("00000020 00000004");
    EXPECT_EQ(borderPatternPlanes(custom).planes, QByteArray(3 * 4 * 4, '\0'));

    struct Damaged
    {
        const char* what;
        QByteArray bytes;
    };
    const Damaged damaged[] = {
        {"shorter than its size", pattern.mid(1)},
        {"size first, as an older reading had it", pattern.right(8) + pattern.left(56)},
        {"no pixels", QByteArray::fromHex("00000000 00000000")},
        {"huge width", QByteArray::fromHex("ffffffff 00000001")},
        {"huge width and height", QByteArray::fromHex("ffffffff ffffffff")},
        {"only a size", QByteArray::fromHex("000002")},
    };
    for (const Damaged& d : damaged) {
        custom.custom = d.bytes;
        const BorderPlanes result = borderPatternPlanes(custom);
        EXPECT_EQ(result.status, BorderPlanes::Damaged) << d.what;
        EXPECT_TRUE(result.planes.isEmpty()) << d.what;
    }
    custom.custom.clear();
    EXPECT_EQ(borderPatternPlanes(custom).status, BorderPlanes::NoPattern);
}

// The planes of a built-in pattern as the picture files give them.
QByteArray glyphs(int mode, int index)
{
    QByteArray planes;
    LoadResourceGlyphs(index, mode, planes);
    return planes;
}

TEST(BorderPlanes, BuiltInPatternsFromTheirPictures)
{
    // A purity pattern's dots (purity 0: 64 x 1) go into the planes of its colour.
    const QByteArray dots = glyphs(kPurityPatterns, 0);
    ASSERT_EQ(dots.size(), 8);
    ASSERT_NE(dots, QByteArray(8, '\0'));
    struct Case
    {
        int colour;
        const char* planes; // R, G, B where the plane holds the dots
    };
    const Case purity[] = {
        {0, "R--"}, {1, "-G-"}, {2, "RG-"}, {3, "--B"}, {4, "R-B"}, {5, "-GB"}, {6, "RGB"},
    };
    BorderPattern pattern;
    for (const Case& c : purity) {
        pattern.colorPurity = c.colour;
        QByteArray expected;
        for (int plane = 0; plane < 3; ++plane)
            expected += c.planes[plane] == '-' ? QByteArray(8, '\0') : dots;
        const BorderPlanes planes = borderPatternPlanes(pattern);
        EXPECT_EQ(planes.status, BorderPlanes::Planes) << c.colour;
        EXPECT_EQ(planes.planes.toHex(' '), expected.toHex(' ')) << c.colour;
    }

    // Motley and tricolour patterns keep the colours of their pictures.
    pattern.typeMagic = 1;
    pattern.indexMotley = 73;
    EXPECT_EQ(borderPatternPlanes(pattern).planes, glyphs(kMotleyPatterns, 73));
    pattern.typeMagic = 3;
    pattern.indexTricolor = 130;
    EXPECT_EQ(borderPatternPlanes(pattern).planes, glyphs(kTricolorPatterns, 130));

    // A pattern that is not in the catalogue, or a type that names none, has no planes.
    pattern.indexTricolor = 137;
    EXPECT_EQ(borderPatternPlanes(pattern).status, BorderPlanes::Missing);
    pattern.typeMagic = 4;
    EXPECT_EQ(borderPatternPlanes(pattern).status, BorderPlanes::Missing);
    EXPECT_TRUE(borderPatternPlanes(pattern).planes.isEmpty());
}

TEST(ScreenImage, ProgramMagicBorderPlanesFollowTheHeader)
{
    Project project;
    CProgram& program = project.program(0);
    program.BorderType = 2;
    program.TypeMagic = 2;
    program.WidthMagic = 1;
    // 8 x 1 dots, all white: 24 bytes of pixels and the size.
    program.MagicBorder = QByteArray(24, '\xff') + QByteArray::fromHex("00000008 00000001");
    const QByteArray bytes = buildImage(*project.screen).bytes;
    EXPECT_EQ(be16(bytes, 200 + 5), 3u);
    EXPECT_EQ(bytes.mid(280, 3), QByteArray("\xff\xff\xff"));
    EXPECT_EQ(bytes.size(), 200 + 80 + 3 + 2);

    // The colours of a full-colour screen whose controller swaps blue and green: not here.
    project.screen->color = 2;
    program.MagicBorder =
        QByteArray("\0\xff\0", 3) + QByteArray(21, '\0') + QByteArray::fromHex("00000008 00000001");
    ScreenImageInputs swapping;
    swapping.swapBlueGreen = true;
    EXPECT_EQ(project.screen->BuildSendData(swapping).bytes.mid(280, 3).toHex(' '), "00 00 80");
    project.screen->color = 1;
    EXPECT_EQ(project.screen->BuildSendData(swapping).bytes.mid(280, 3).toHex(' '), "00 80 00");

    // A damaged pattern: the program goes without planes, and the log says so.
    program.MagicBorder = "broken";
    const ScreenImage damaged = buildImage(*project.screen);
    EXPECT_EQ(be16(damaged.bytes, 205), 0u);
    EXPECT_EQ(damaged.notices,
              std::vector<ImageNotice>({{u"ProgramBorderPatternDamaged"_s, {u"1"_s}}}));

    // A classic border has no planes, whatever pattern the program keeps.
    program.BorderType = 1;
    program.MagicBorder = QByteArray(24, '\xff') + QByteArray::fromHex("00000008 00000001");
    EXPECT_EQ(buildImage(*project.screen).bytes.size(), 200 + 80 + 2);
}

TEST(ScreenImage, ProgramBorderPlanesOfBuiltInPatterns)
{
    Project project;
    CProgram& program = project.program(0);
    program.BorderType = 2;
    program.IndexPurityMagic = 10;   // 64 x 2 dots
    program.ColorPurityMagic = 1;    // green
    program.IndexMotleyMagic = 9;    // 64 x 2
    program.IndexTricolorMagic = 36; // 32 x 3
    struct Case
    {
        int typeMagic;
        QByteArray planes;
    };
    const QByteArray purity = glyphs(kPurityPatterns, 10);
    const Case cases[] = {
        {0, QByteArray(16, '\0') + purity + QByteArray(16, '\0')},
        {1, glyphs(kMotleyPatterns, 9)},
        {3, glyphs(kTricolorPatterns, 36)},
    };
    for (const Case& c : cases) {
        program.TypeMagic = c.typeMagic;
        const ScreenImage image = buildImage(*project.screen);
        ASSERT_EQ(be16(image.bytes, 200 + 5), std::uint32_t(c.planes.size())) << c.typeMagic;
        EXPECT_EQ(image.bytes.mid(280, c.planes.size()), c.planes) << c.typeMagic;
        EXPECT_NE(c.planes.count('\0'), c.planes.size()) << c.typeMagic;
        EXPECT_TRUE(image.notices.empty()) << c.typeMagic;
    }
    EXPECT_EQ(cases[1].planes.size(), 3 * 8 * 2);
    EXPECT_EQ(cases[2].planes.size(), 3 * 4 * 3);

    // A pattern index that a damaged file left outside the catalogue: no planes, and a notice.
    program.TypeMagic = 0;
    program.IndexPurityMagic = 110;
    const ScreenImage missing = buildImage(*project.screen);
    EXPECT_EQ(be16(missing.bytes, 200 + 5), 0u);
    EXPECT_EQ(missing.bytes.size(), 200 + 80 + 2);
    EXPECT_EQ(missing.notices,
              std::vector<ImageNotice>({{u"ProgramBorderPatternMissing"_s, {u"1"_s}}}));
}

TEST_F(ScreenImageAreas, AreaBorderRecord)
{
    Project project;
    project.screen->color = 2;
    CRegion* area = placeArea(project.program(0), 1, 10, 10, 40, 20);
    // A magic border 2 dots wide of `typeMagic`, the pattern of that type being `index`.
    const auto setBorder = [area](int typeMagic, int index) {
        area->SaveToNode();
        AttributeNode& node = *area->node();
        node.SetAttributeInt(u"BorderType"_s, 1);
        node.SetAttributeInt(u"WidthMagic"_s, 2);
        node.SetAttributeInt(u"TypeMagic"_s, typeMagic);
        node.SetAttributeInt(u"IndexPurityMagic"_s, index);
        node.SetAttributeInt(u"IndexMotleyMagic"_s, index);
        node.SetAttributeInt(u"IndexTricolorMagic"_s, index);
        node.SetAttributeInt(u"ColorPurityMagic"_s, 4); // magenta: red and blue
        area->LoadFromNode(node, false);
    };
    const auto build = [this, &project](bool swapBlueGreen) {
        text.queueSendData("T");
        ScreenImageInputs inputs;
        inputs.imageId = [] { return quint16(1); };
        inputs.swapBlueGreen = swapBlueGreen;
        return project.screen->BuildSendData(inputs);
    };
    const QByteArray noRecord(7, '\0');

    // Purity pattern 0 (64 x 1 dots) after the content, in the planes of its colour.
    setBorder(0, 0);
    const QByteArray dots = glyphs(kPurityPatterns, 0);
    ScreenImage image = build(false);
    // x + 2, y + 2, width - 4, height - 4, then the border record.
    EXPECT_EQ(image.bytes.mid(280 + 2, 8).toHex(' '), "00 0c 00 0c 00 24 00 10");
    EXPECT_EQ(image.bytes.mid(280 + 17, 7).toHex(' '), "02 02 00 00 09 00 18");
    EXPECT_EQ(be32(image.bytes, 280 + 26), 40u + 1 + 24);
    EXPECT_EQ(image.bytes.mid(280 + 41, 24), dots + QByteArray(8, '\0') + dots);

    // Tricolour pattern 92 (32 x 6 dots); a full-colour screen with bSwapBG takes red, blue, green.
    setBorder(3, 92);
    QByteArray tricolour = glyphs(kTricolorPatterns, 92);
    image = build(true);
    ASSERT_EQ(be16(image.bytes, 280 + 22), 3u * 4 * 6);
    swapBlueGreenPlanes(tricolour);
    EXPECT_EQ(image.bytes.mid(280 + 41, 72), tricolour);

    // Without a pattern the area keeps its margin but has no border record; a custom border
    // without bytes is no fault, a motley index past the catalogue is.
    setBorder(2, 0);
    image = build(false);
    EXPECT_EQ(image.bytes.mid(280 + 2, 8).toHex(' '), "00 0c 00 0c 00 24 00 10");
    EXPECT_EQ(image.bytes.mid(280 + 17, 7), noRecord);
    EXPECT_TRUE(image.notices.empty());
    setBorder(1, 74);
    image = build(false);
    EXPECT_EQ(image.bytes.mid(280 + 17, 7), noRecord);
    EXPECT_EQ(image.notices,
              std::vector<ImageNotice>({{u"AreaBorderPatternMissing"_s, {u"1"_s, u"1"_s}}}));
}

// The panel stores a picked date as its days since 1970 times 86400 (UTC); the controller gets
// that same calendar day, from 00:00:00 to 23:59:59 on its clock, whatever the machine's zone.
TEST(ScreenImage, DateWindowIsTheStoredDayInEveryZone)
{
    Project project;
    CProgram& program = project.program(0);
    const qint64 march10 = 19792 * 86400;
    program.DateStart = march10;
    // An older file's moment, 2024-03-31 20:30 UTC, which is 1 April in Shanghai and Chatham.
    program.DateEnd = 1711917000;
    program.SpecifedDateEnabled = 1;
    const QByteArray inUtc = [&] {
        ScopedTimeZone utc("UTC");
        return buildImage(*project.screen).bytes;
    }();
    EXPECT_EQ(be32(inUtc, 200 + 25), std::uint32_t(march10));
    EXPECT_EQ(be32(inUtc, 200 + 29), std::uint32_t(march10 + 21 * 86400 + 86399)); // 03-31
    for (const char* zone : {"America/New_York", "Asia/Shanghai", "Pacific/Chatham"}) {
        ScopedTimeZone timeZone(zone);
        const QByteArray bytes = buildImage(*project.screen).bytes;
        EXPECT_EQ(bytes.mid(200 + 25, 8).toHex(' '), inUtc.mid(200 + 25, 8).toHex(' ')) << zone;
        EXPECT_EQ(bytes, inUtc) << zone; // nothing else depends on the zone either
    }

    // Dates the controller cannot be given go out as the nearest it can, the dates the program
    // panel shows: 1970-01-01 or 2105-12-31, a whole day's window each.
    const std::uint32_t first = 0;
    const std::uint32_t last = std::uint32_t(secondsOfDate(QDate(2105, 12, 31)));
    const std::pair<qint64, std::uint32_t> outside[] = {
        {-86400, first},
        {std::numeric_limits<qint64>::min(), first},
        {secondsOfDate(QDate(2107, 2, 5)), last},
        {std::numeric_limits<qint64>::max(), last},
    };
    for (const auto& [moment, day] : outside) {
        EXPECT_EQ(std::uint32_t(dateWindowStart(moment)), day) << moment;
        EXPECT_EQ(std::uint32_t(dateWindowEnd(moment)), day + 86399u) << moment;
    }
}

} // namespace
