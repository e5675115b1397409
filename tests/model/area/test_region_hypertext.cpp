#include "model/project/program.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"
#include "platform/app_folders.h"
#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/libraries/editor_library.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/area/area_block_support.h"
#include "tests/model/area/region_test_support.h"
#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using fakeplugins::takeCalls;
using namespace testsupport;

HyperTextItemParams& hyperTextOf(CRegion& area)
{
    return *static_cast<HyperTextItemParams*>(area.GetParamBlock());
}

// `count` pages, each with values of its own inside their ranges.
AreaKeys pageKeys(int count)
{
    AreaKeys keys{{u"ItemCount"_s, QString::number(count)}};
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        keys.insert(keys.end(), {{u"FileName"_s + n, u"/pages/page"_s + n + u".png"_s},
                                 {u"Type"_s + n, QString::number(i % 2)},
                                 {u"dispEffect"_s + n, QString::number(i)},
                                 {u"dispSpeed"_s + n, QString::number(i + 1)},
                                 {u"clearEffect"_s + n, QString::number(200 - i)},
                                 {u"clearSpeed"_s + n, QString::number(i + 2)},
                                 {u"dwellTime"_s + n, QString::number(i + 3)},
                                 {u"valign"_s + n, QString::number(i % 4)}});
    }
    return keys;
}

TEST(HyperTextArea, NewAreaHasNoPagesAndWritesEveryKeyOnce)
{
    AreaBench bench;
    auto area = bench.create(3);
    const HyperTextItemParams& p = hyperTextOf(*area);
    EXPECT_EQ(p.ItemCount, 0);
    EXPECT_EQ(p.SelectItem, 0);
    EXPECT_EQ(p.scanValueR, 127);
    EXPECT_EQ(p.scanValueG, 127);
    EXPECT_EQ(p.scanValueB, 127);
    EXPECT_EQ(p.background.useBG, 1);
    EXPECT_EQ(p.border.SpeedMagic, 9);
    // The editor's first page gets the record's defaults.
    EXPECT_EQ(p.pages[99].dispSpeed, 30);
    EXPECT_EQ(p.pages[99].clearEffect, 201);

    // Without pages there is nothing to count or select.
    EXPECT_EQ(area->GetPageCount(), 0);
    area->SetCurrentPage(3);
    EXPECT_EQ(area->GetCurrentPage(), 1);

    const std::set<QString> expected = keySet(
        u"BorderType TypeMagic SpeedMagic EffectMagic IndexPurityMagic ColorPurityMagic "
        u"IndexMotleyMagic IndexTricolorMagic WidthMagic LengthMagic PointX PointY AreaW AreaH "
        u"SelectItem bIsSelect ItemCount scanValueR scanValueG scanValueB useBG bgEffectIndex "
        u"bgImgIndex bgImgColorIndex bgImgCount bgSpeedIndex"_s);
    EXPECT_EQ(keyNamesOf(*area->node()), expected);
}

TEST(HyperTextArea, StoredValuesOutsideTheirRangesAreReplaced)
{
    using Page = const HyperTextPage&;
    const auto count = [](const HyperTextItemParams& p) { return p.ItemCount; };
    const auto type = [](const HyperTextItemParams& p) { return p.pages[0].Type; };
    const auto green = [](const HyperTextItemParams& p) { return p.scanValueG; };
    const auto page = [](std::function<int(Page)> field) {
        return [field](const HyperTextItemParams& p) { return field(p.pages[0]); };
    };
    const auto onePage = [](std::initializer_list<std::pair<QString, QString>> keys) {
        AreaKeys all{{u"ItemCount"_s, u"1"_s}};
        all.insert(all.end(), keys);
        return all;
    };
    const LoadCase<HyperTextItemParams> cases[] = {
        {"150 pages read none",
         {{u"ItemCount"_s, u"150"_s}, {u"FileName0"_s, u"a.hf"_s}},
         [](auto& p) { return int(p.ItemCount + p.pages[0].FileName.size()); },
         0},
        {"-1 pages", {{u"ItemCount"_s, u"-1"_s}}, count, 0},
        // Every record the block holds in use survives a reload.
        {"100 pages", {{u"ItemCount"_s, u"100"_s}}, count, 100},
        {"green missing", {{u"scanValueR"_s, u"10"_s}}, green, 127},
        {"green empty", {{u"scanValueG"_s, u""_s}}, green, 127},
        {"green 0", {{u"scanValueG"_s, u"0"_s}}, green, 0},
        {"red 256", {{u"scanValueR"_s, u"256"_s}}, [](auto& p) { return p.scanValueR; }, 127},
        {"selected item 100",
         {{u"SelectItem"_s, u"100"_s}},
         [](auto& p) { return p.SelectItem; },
         0},
        {"ticked 2", {{u"bIsSelect"_s, u"2"_s}}, [](auto& p) { return p.bIsSelect; }, 0},
        {"background 2 as stored",
         {{u"useBG"_s, u"2"_s}},
         [](auto& p) { return p.background.useBG; },
         2},
        {"width 8", {{u"AreaW"_s, u"8"_s}}, [](auto& p) { return p.rect.AreaW; }, 32},
        {"a rich-text page file", onePage({{u"FileName0"_s, u"page1.hf"_s}}), type, -1},
        {"a name starting with .hf", onePage({{u"FileName0"_s, u".hf"_s}}), type, 0},
        {"upper-case extension", onePage({{u"FileName0"_s, u"page1.HF"_s}}), type, 0},
        {"picture type 1", onePage({{u"Type0"_s, u"1"_s}}), type, 1},
        {"type 2", onePage({{u"Type0"_s, u"2"_s}}), type, -1},
        {"entry speed missing", onePage({}), page([](Page g) { return g.dispSpeed; }), 15},
        {"exit speed 201", onePage({{u"clearSpeed0"_s, u"201"_s}}),
         page([](Page g) { return g.clearSpeed; }), 15},
        {"exit effect 205", onePage({{u"clearEffect0"_s, u"205"_s}}),
         page([](Page g) { return g.clearEffect; }), 201},
        {"entry effect -1", onePage({{u"dispEffect0"_s, u"-1"_s}}),
         page([](Page g) { return g.dispEffect; }), 0},
        {"dwell 256", onePage({{u"dwellTime0"_s, u"256"_s}}),
         page([](Page g) { return g.dwellTime; }), 3},
        {"alignment 4", onePage({{u"valign0"_s, u"4"_s}}), page([](Page g) { return g.valign; }),
         0},
    };
    expectLoadedFields<HyperTextItemParams>(3, cases);
}

TEST(HyperTextArea, PagesAreThoseOfTheSelectedItem)
{
    AreaBench bench;
    AreaKeys keys = pageKeys(3);
    keys.emplace_back(u"SelectItem"_s, u"1"_s);
    auto area = bench.load(3, keys);
    EXPECT_EQ(area->GetPageCount(), 1);
    EXPECT_EQ(area->GetCurrentPage(), 1);
    area->SetPageCount(4);
    area->SetCurrentPage(2);
    const HyperTextItemParams& p = hyperTextOf(*area);
    EXPECT_EQ(p.pages[1].pageCount, 4);
    EXPECT_EQ(p.pages[1].currentPage, 2);
    EXPECT_EQ(p.pages[0].pageCount, 1);

    // Every load starts each page at its first of one.
    area->LoadFromNode(*area->node(), false);
    EXPECT_EQ(area->GetPageCount(), 1);
    EXPECT_EQ(area->GetCurrentPage(), 1);
}

// With the hypertext plug-in loaded.
class HyperTextAreaWithPlugin : public testing::Test
{
protected:
    void SetUp() override { takeCalls(); }

    CItemPluginHost host{fakeplugins::pluginFolder()};
    fakeplugins::FakeItemControl markleaf{u"Markleaf"_s};
    AreaBench bench{128, 32, 1};
};

// Thirteen pages: the keys of page 12 ("valign12", ...) are as well kept as those of page 0.
TEST_F(HyperTextAreaWithPlugin, EveryStoredValueReadsAndSavesBack)
{
    AreaKeys keys = withSampleBorderAndBackground(pageKeys(13));
    keys.insert(keys.end(), {{u"PointX"_s, u"4"_s},
                             {u"PointY"_s, u"2"_s},
                             {u"AreaW"_s, u"64"_s},
                             {u"AreaH"_s, u"24"_s},
                             {u"SelectItem"_s, u"12"_s},
                             {u"bIsSelect"_s, u"1"_s},
                             {u"CustomerBorderData"_s, u"001002003"_s},
                             {u"CustomerBorderDataLength"_s, u"3"_s},
                             {u"scanValueR"_s, u"10"_s},
                             {u"scanValueG"_s, u"20"_s},
                             {u"scanValueB"_s, u"30"_s}});
    auto area = bench.load(3, keys);
    const HyperTextItemParams& p = hyperTextOf(*area);
    EXPECT_EQ(p.pages[12].valign, 0);
    EXPECT_EQ(p.pages[12].clearEffect, 188);
    EXPECT_EQ(p.pages[12].FileName, u"/pages/page12.png");
    EXPECT_EQ(p.border.CustomerBorderDataLength, 3);

    EXPECT_EQ(savedOverSpoiltKeys(*area, keys), attributeMap(keys));
}

TEST_F(HyperTextAreaWithPlugin, PageBuffersAndTheBorderPatternGoBackToThePlugin)
{
    auto area = bench.load(3, {{u"ItemCount"_s, u"2"_s}, {u"CustomerBorderData"_s, u"255"_s}});
    EXPECT_THAT(takeCalls(), testing::ElementsAre("Markleaf AllocBuffer 1 2"));

    // The plug-in renders both pages into buffers of its heap.
    ItemPluginFunctions* table = area->GetPluginTable();
    HyperTextItemParams& p = hyperTextOf(*area);
    for (int i : {0, 1}) {
        p.pages[i].pageBuffer = static_cast<std::uint8_t*>(table->AllocBuffer(16, 0));
        p.pages[i].pageBufferLength = 16;
    }
    takeCalls();

    // A reload frees what the earlier one left.
    area->LoadFromNode(*area->node(), false);
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("Markleaf FreeBuffer 0", "Markleaf FreeBuffer 0",
                                     "Markleaf FreeBuffer 2", "Markleaf AllocBuffer 1 2"));
    EXPECT_EQ(p.pages[0].pageBuffer, nullptr);

    p.pages[1].pageBuffer = static_cast<std::uint8_t*>(table->AllocBuffer(16, 0));
    takeCalls();
    area.reset();
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("Markleaf LoadItem unbind", "Markleaf FreeBuffer 0",
                                     "Markleaf FreeBuffer 2"));
    EXPECT_EQ(markleaf.outstandingBuffers(), 0);
}

TEST(HyperTextArea, WithoutItsPluginTheBorderPatternStaysInTheNode)
{
    AreaBench bench;
    auto area = bench.load(
        3, {{u"CustomerBorderData"_s, u"001002"_s}, {u"CustomerBorderDataLength"_s, u"2"_s}});
    EXPECT_EQ(hyperTextOf(*area).border.CustomerBorderData, nullptr);
    EXPECT_EQ(hyperTextOf(*area).border.CustomerBorderDataLength, 0);
    area->SaveToNode();
    EXPECT_EQ(nodeText(*area->node(), u"CustomerBorderData"_s), u"001002");
    EXPECT_EQ(nodeText(*area->node(), u"CustomerBorderDataLength"_s), u"2");
}

// Page files of rich-text pages whose extension is ".hf" in another case get a copy named
// "*.hf" in the hypertext folder, never beside a page that lies elsewhere; nothing else is copied
// or renamed.
class HyperTextPageFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        CreateProjectFolders();
        write(path(u"upper.HF"_s), "upper page");
        write(path(u"plain.hf"_s), "plain page");
        write(path(u"mixed.hfx"_s), "not a page");
        write(hypertext(u"relative.hF"_s), "relative page");
    }

    void TearDown() override
    {
        for (const QString& name : QDir(GetHypertextDirectory()).entryList(QDir::Files)) {
            if (name.startsWith(u"relative.hF"_s) || name.startsWith(u"upper.HF"_s) ||
                name.startsWith(u"refused"_s))
                QFile::remove(hypertext(name));
        }
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    static QString hypertext(const QString& name)
    {
        return QDir(GetHypertextDirectory()).filePath(name);
    }

    static void write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The pages and what the area names after the copy (or open).
    std::vector<std::pair<QString, QString>> pages() const
    {
        return {{path(u"upper.HF"_s), hypertext(u"upper.HF.hf"_s)},
                {path(u"plain.hf"_s), path(u"plain.hf"_s)},
                {path(u"missing.Hf"_s), path(u"missing.Hf"_s)},
                {path(u"mixed.hfx"_s), path(u"mixed.hfx"_s)},
                {u"relative.hF"_s, u"relative.hF.hf"_s}};
    }

    static AreaKeys keysOf(const QStringList& names)
    {
        AreaKeys keys{{u"ItemCount"_s, QString::number(names.size())}};
        for (qsizetype i = 0; i < names.size(); ++i)
            keys.emplace_back(u"FileName"_s + QString::number(i), names[i]);
        return keys;
    }
    AreaKeys areaKeys() const
    {
        QStringList names;
        for (const auto& page : pages())
            names += page.first;
        return keysOf(names);
    }

    void expectCopiedNames(CRegion& area) const
    {
        const HyperTextItemParams& p = hyperTextOf(area);
        for (size_t i = 0; i < pages().size(); ++i)
            EXPECT_EQ(p.pages[i].FileName, pages()[i].second) << i;
        EXPECT_EQ(p.pages[0].Type, -1); // now named as a rich-text page
    }

    // The files beside the pages, then those of the hypertext folder.
    QStringList filesInFolders() const
    {
        QStringList files = QDir(m_folder.path()).entryList(QDir::Files, QDir::Name);
        files += u"|"_s;
        files += QDir(GetHypertextDirectory()).entryList(QDir::Files, QDir::Name);
        return files;
    }

    // Saves a project of one hypertext area with the pages of `keys`.
    void saveProject(const QString& project, const AreaKeys& keys) const
    {
        CProjectDocument doc;
        CScreen* screen = doc.AddScreen();
        screen->SetFilePath(project);
        CRegion* area = screen->AddProgram()->AddArea(3);
        for (const auto& [key, value] : keys)
            area->node()->SetAttribute(key, value);
        area->LoadFromNode(*area->node(), false);
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }

    QTemporaryDir m_folder;
};

TEST_F(HyperTextPageFiles, ACopiedAreaCopiesOnlyUpperCasePageFiles)
{
    AreaBench bench;
    auto source = bench.load(3, areaKeys());
    CRegion* copy = bench.program->CopyArea(*source);
    expectCopiedNames(*copy);
    EXPECT_EQ(testsupport::readFile(hypertext(u"upper.HF.hf"_s)), "upper page");
    EXPECT_EQ(testsupport::readFile(hypertext(u"relative.hF.hf"_s)), "relative page");
    EXPECT_EQ(filesInFolders(),
              QStringList({u"mixed.hfx"_s, u"plain.hf"_s, u"upper.HF"_s, u"|"_s, u"relative.hF"_s,
                           u"relative.hF.hf"_s, u"upper.HF.hf"_s}));
    // The source is left as it was.
    EXPECT_EQ(hyperTextOf(*source).pages[0].FileName, path(u"upper.HF"_s));
}

TEST_F(HyperTextPageFiles, PageNamesSettleOverOpenAndSaveCycles)
{
    const QString project = path(u"pages.lx3"_s);
    saveProject(project, areaKeys());
    for (int cycle = 0; cycle < 3; ++cycle) {
        CProjectDocument doc;
        const OpenFileResult opened = doc.OpenProjectFile(project);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened.refusedPages.empty()) << "a missing page is no news";
        CRegion* area = doc.GetProgram(0, 0)->GetArea(0);
        ASSERT_NE(area, nullptr);
        expectCopiedNames(*area);
        ASSERT_TRUE(doc.SaveAllScreens().ok());
    }
    testsupport::LoadedTree saved(project);
    ASSERT_NE(saved.root(), nullptr);
    const AttributeNode& areaNode = *saved.root()->children().front()->children().front();
    EXPECT_EQ(nodeText(areaNode, u"FileName0"_s), hypertext(u"upper.HF.hf"_s));
    EXPECT_EQ(nodeText(areaNode, u"FileName1"_s), path(u"plain.hf"_s));
    EXPECT_EQ(nodeText(areaNode, u"Type0"_s), u"-1");
    // Nothing new beside the pages: the project file only.
    EXPECT_EQ(filesInFolders(),
              QStringList({u"mixed.hfx"_s, u"pages.lx3"_s, u"plain.hf"_s, u"upper.HF"_s, u"|"_s,
                           u"relative.hF"_s, u"relative.hF.hf"_s, u"upper.HF.hf"_s}));
}

TEST_F(HyperTextPageFiles, ACopyNeverReplacesAnotherFileOfItsName)
{
    // The hypertext folder holds a copy of the same page (reused) and another user page of the
    // copy's name (kept; the copy takes the next free name).
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(u"other"_s));
    write(path(u"other/upper.HF"_s), "another upper page");
    write(hypertext(u"upper.HF.hf"_s), "upper page");
    AreaBench bench;
    auto source = bench.load(3, keysOf({path(u"upper.HF"_s), path(u"other/upper.HF"_s)}));
    CRegion* area = bench.program->CopyArea(*source);
    EXPECT_EQ(hyperTextOf(*area).pages[0].FileName, hypertext(u"upper.HF.hf"_s));
    EXPECT_EQ(hyperTextOf(*area).pages[1].FileName, hypertext(u"upper.HF_2.hf"_s));
    EXPECT_EQ(testsupport::readFile(hypertext(u"upper.HF.hf"_s)), "upper page");
    EXPECT_EQ(testsupport::readFile(hypertext(u"upper.HF_2.hf"_s)), "another upper page");
}

TEST_F(HyperTextPageFiles, APageThatIsNoSmallRegularFileIsRefusedWithItsReason)
{
    // A page file over the page format's limit (sparse: no disk space is used), a named pipe
    // nobody writes to and a device that never ends.
    QFile large(path(u"refused-large.HF"_s));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(kLargestPageFile + 1));
    large.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"refused-pipe.HF"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, path(u"refused-zero.HF"_s)));
    const QStringList names = {path(u"refused-large.HF"_s), path(u"refused-pipe.HF"_s),
                               path(u"refused-zero.HF"_s)};
    const QString project = path(u"refused.lx3"_s);
    saveProject(project, keysOf(names));
    const QStringList before = filesInFolders();

    CProjectDocument doc;
    const OpenFileResult opened = doc.OpenProjectFile(project);
    ASSERT_TRUE(opened) << "the project opens all the same";
    ASSERT_EQ(opened.refusedPages.size(), 3u);
    EXPECT_EQ(opened.refusedPages[0].fault, FileReadFault::TooLarge);
    EXPECT_EQ(opened.refusedPages[1].fault, FileReadFault::NotRegular);
    EXPECT_EQ(opened.refusedPages[2].fault, FileReadFault::NotRegular);
    EXPECT_EQ(OpenFileResult::refusedPagesKey(), u"HypertextPageNotCopied"_s);
    EXPECT_EQ(opened.refusedPagesText().split(u'\n').size(), 3);
    EXPECT_TRUE(opened.refusedPagesText().startsWith(names[0] + u": "_s));
    // The pages keep their names, and nothing was written anywhere.
    const HyperTextItemParams& p = hyperTextOf(*doc.GetProgram(0, 0)->GetArea(0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.pages[i].FileName, names[i]);
    EXPECT_EQ(filesInFolders(), before);
}

} // namespace
