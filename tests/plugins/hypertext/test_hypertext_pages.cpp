// The page list of a hypertext area: page kinds from file names, new page names, and adding,
// removing and moving pages in the program's block.

#include "platform/app_folders.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"
#include "tests/support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using hypertexttest::HyperTextBlock;

TEST(HypertextPages, KindComesFromTheExtensionInAnyCase)
{
    const struct
    {
        QString name;
        std::optional<std::int32_t> kind;
    } cases[] = {
        {u"/p/page.hf"_s, hypertext::kRichTextPage},
        {u"/p/X.GIF"_s, hypertext::kMultiFramePicture},
        {u"/p/scan.Tif"_s, hypertext::kMultiFramePicture},
        {u"/p/a.JPEG"_s, hypertext::kSinglePicture},
        {u"/p/a.jpg"_s, hypertext::kSinglePicture},
        {u"/p/a.png"_s, hypertext::kSinglePicture},
        {u"/p/a.Bmp"_s, hypertext::kSinglePicture},
        {u"/p/a.tiff"_s, std::nullopt},
        {u"/p.d/noextension"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hypertext::PageKindOf(c.name), c.kind) << c.name.toStdString();
}

TEST(HypertextPages, NextNameSkipsFilesOnDiskAndListedPages)
{
    const QDir folder(GetHypertextDirectory());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    ASSERT_TRUE(testsupport::writeFile(folder.filePath(u"hypertext1.hf"_s), "{\\rtf1 }"));
    const QString listed = folder.filePath(u"hypertext2.hf"_s);
    EXPECT_EQ(hypertext::NextPageFileName({listed}), folder.filePath(u"hypertext3.hf"_s));
    EXPECT_EQ(hypertext::NextPageFileName({}), listed);
    QFile::remove(folder.filePath(u"hypertext1.hf"_s));
}

TEST(HypertextPages, ANameWithoutFolderLiesInTheHypertextFolder)
{
    EXPECT_EQ(hypertext::PageFilePath(u"page.hf"_s),
              QDir(GetHypertextDirectory()).filePath(u"page.hf"_s));
    EXPECT_EQ(hypertext::PageFilePath(u"/pictures/a.png"_s), u"/pictures/a.png"_s);
}

TEST(HypertextPages, AppendTakesTheKindAndMakesThePageCurrent)
{
    HyperTextBlock block(0, 0, 64, 32);
    EXPECT_FALSE(hypertext::AppendPage(block.params, u"/p/one.hf"_s));
    EXPECT_FALSE(hypertext::AppendPage(block.params, u"/p/X.GIF"_s));
    ASSERT_EQ(block.params.ItemCount, 2);
    EXPECT_EQ(block.params.SelectItem, 1);
    const HyperTextPage& gif = block.pages[1];
    EXPECT_EQ(gif.Type, hypertext::kMultiFramePicture);
    EXPECT_EQ(gif.dispEffect, 0);
    EXPECT_EQ(gif.dispSpeed, 30);
    EXPECT_EQ(gif.clearEffect, 201);
    EXPECT_EQ(gif.clearSpeed, 20);
    EXPECT_EQ(gif.dwellTime, 3);
    EXPECT_EQ(gif.pageCount, 1);
    EXPECT_EQ(gif.currentPage, 1);
    EXPECT_EQ(block.pages[0].Type, hypertext::kRichTextPage);
}

TEST(HypertextPages, TheHundredAndFirstPageIsRefusedAndTheBlockKept)
{
    HyperTextBlock block(0, 0, 64, 32);
    for (int i = 0; i < kHyperTextPageCount; ++i)
        ASSERT_FALSE(hypertext::AppendPage(block.params, u"/p/%1.png"_s.arg(i)));
    block.params.SelectItem = 7;
    EXPECT_EQ(hypertext::AppendPage(block.params, u"/p/extra.png"_s),
              QString::fromUtf16(hypertext::kPageLimitKey));
    EXPECT_EQ(block.params.ItemCount, kHyperTextPageCount);
    EXPECT_EQ(block.params.SelectItem, 7);
    EXPECT_EQ(block.pages[kHyperTextPageCount - 1].FileName, u"/p/99.png"_s);
}

TEST(HypertextPages, RemovingMovesLaterPagesUpAndSelectsThePageBefore)
{
    HyperTextBlock block(0, 0, 64, 32);
    for (const QString& name : {u"/p/a.png"_s, u"/p/b.hf"_s, u"/p/c.gif"_s})
        hypertext::AppendPage(block.params, name);
    block.pages[1].pageBuffer = new std::uint8_t[12]();
    block.pages[1].pageBufferLength = 12;
    ASSERT_TRUE(hypertext::RemovePage(block.params, 1));
    EXPECT_EQ(hypertext::PageNames(block.params), (QStringList{u"/p/a.png"_s, u"/p/c.gif"_s}));
    EXPECT_EQ(block.pages[1].Type, hypertext::kMultiFramePicture);
    EXPECT_EQ(block.params.SelectItem, 0);
    // The freed last record is a default page without a name.
    EXPECT_TRUE(block.pages[2].FileName.isEmpty());
    EXPECT_EQ(block.pages[2].Type, hypertext::kSinglePicture);
    EXPECT_EQ(block.pages[2].pageBuffer, nullptr);
    EXPECT_FALSE(hypertext::RemovePage(block.params, 2));
}

TEST(HypertextPages, RemovingTheOnlyPageLeavesNoPageAndTheFirstSelected)
{
    HyperTextBlock block(0, 0, 64, 32);
    hypertext::AppendPage(block.params, u"/p/only.hf"_s);
    ASSERT_TRUE(hypertext::RemovePage(block.params, 0));
    EXPECT_EQ(block.params.ItemCount, 0);
    EXPECT_EQ(block.params.SelectItem, 0);
}

// A block whose count was written past its pages (by a loader that did not check it, or a
// plug-in of another build) loses a page within them and no more.
TEST(HypertextPages, RemovingFromACountPastTheBlockKeepsToTheBlock)
{
    HyperTextBlock block(0, 0, 64, 32);
    for (int i = 0; i < kHyperTextPageCount; ++i)
        ASSERT_FALSE(hypertext::AppendPage(block.params, u"/p/%1.png"_s.arg(i)));
    block.params.ItemCount = kHyperTextPageCount + 5;
    ASSERT_TRUE(hypertext::RemovePage(block.params, 3));
    EXPECT_EQ(block.params.ItemCount, kHyperTextPageCount - 1);
    EXPECT_EQ(block.pages[3].FileName, u"/p/4.png"_s);
    EXPECT_TRUE(block.pages[kHyperTextPageCount - 1].FileName.isEmpty());
    EXPECT_FALSE(hypertext::RemovePage(block.params, kHyperTextPageCount - 1));
}

TEST(HypertextPages, SwappingExchangesWholeRecordsAndSelectsTheMovedPage)
{
    HyperTextBlock block(0, 0, 64, 32);
    hypertext::AppendPage(block.params, u"/p/a.png"_s);
    hypertext::AppendPage(block.params, u"/p/b.hf"_s);
    block.pages[0].dispSpeed = 70;
    auto* pictures = new std::uint8_t[3]();
    block.pages[0].pageBuffer = pictures;
    ASSERT_TRUE(hypertext::SwapPages(block.params, 0, 1));
    EXPECT_EQ(block.pages[1].FileName, u"/p/a.png"_s);
    EXPECT_EQ(block.pages[1].dispSpeed, 70);
    EXPECT_EQ(block.pages[1].pageBuffer, pictures);
    EXPECT_EQ(block.pages[0].Type, hypertext::kRichTextPage);
    EXPECT_EQ(block.params.SelectItem, 1);
    EXPECT_FALSE(hypertext::SwapPages(block.params, 1, 2));
}

} // namespace
