// Rich-text pages through the real editor library (LXEdit.so, loaded by file name as the plug-in
// loads it): a page gives exactly the frames the library renders from its file for the area's
// layout, in each continuous mode, and the page editor renders and writes what the user confirms.

#include "plugins/hypertext/hypertext_pages.h"
#include "plugins/hypertext/hypertext_render.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "tests/plugins/hypertext/hypertext_test_support.h"
#include "tests/plugins/hypertext/page_editor_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Red text in the program's LED face, long enough to wrap and to run across several frames.
const QByteArray kPageText = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}{\\colortbl;\\red255\\green0"
                             "\\blue0;}\\f0\\fs16\\cf1 Lumexa hypertext page\\par}";

struct LibraryFrames
{
    int frameCount = 0;
    QByteArray data;
};

item_frame::EditorLibraryBinding& editorLibrary()
{
    static item_frame::EditorLibraryBinding library;
    return library;
}

class HypertextRichText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editorLibrary().load());
        ASSERT_TRUE(folder.isValid());
        pagePath = folder.filePath(u"page.hf"_s);
        ASSERT_TRUE(testsupport::writeFile(pagePath, kPageText));
        block.params.border.BorderType = 1;
        block.params.border.WidthMagic = 2;
        context.params = &block.params;
        context.display = &display;
        context.library = editorLibrary().functions();
        context.languageName = u"English"_s;
        hypertext::UpdatePageLayout(context.layout, block.params, display);
        ASSERT_FALSE(hypertext::AppendPage(block.params, pagePath));
    }

    // What the library's RenderFile gives for `file` on the area's layout, written out here field
    // by field: 40 x 14 LEDs at (3, 1) with a border of 2, two colours, wrapped lines.
    static LibraryFrames libraryFrames(const QString& file, int continuousMode)
    {
        EditorItemRecord record;
        record.borderWidth = 2;
        record.x = 3;
        record.y = 1;
        record.width = 40;
        record.height = 14;
        record.continuousMode = continuousMode;
        record.zoom = 2;
        record.colorType = 1;
        record.multiLine = 1;
        EditorFrameCache cache;
        const std::u16string path = file.toStdU16String();
        LibraryFrames frames;
        if (editorLibrary().renderFile(&cache, &record, path.c_str(), 0, u"English") == 1) {
            frames.frameCount = cache.frameCount;
            frames.data = QByteArray(reinterpret_cast<const char*>(cache.data), cache.length);
        }
        // The frames are the library's: a render without a file lets them go.
        editorLibrary().renderFile(&cache, &record, nullptr, 0, u"English");
        return frames;
    }

    static QByteArray pageBuffer(const HyperTextPage& page)
    {
        return QByteArray(reinterpret_cast<const char*>(page.pageBuffer), page.pageBufferLength);
    }

    QTemporaryDir folder;
    QString pagePath;
    hypertexttest::HyperTextBlock block{3, 1, 40, 14};
    RegionDisplayInfo display = hypertexttest::screen(1, 2);
    hypertext::HypertextRenderContext context;
};

TEST_F(HypertextRichText, APageGivesTheLibrarysFramesForItsMove)
{
    const struct
    {
        int displayEffect;
        int continuousMode;
    } cases[] = {{0, 0}, {1, 0}, {202, 1}, {203, 1}, {204, 2}};
    QList<QByteArray> distinct;
    for (const auto& c : cases) {
        block.pages[0].dispEffect = c.displayEffect;
        const hypertext::PageFrames frames = hypertext::RenderPage(context, 0, false);
        const LibraryFrames expected = libraryFrames(pagePath, c.continuousMode);
        ASSERT_GT(expected.frameCount, 0) << c.displayEffect;
        EXPECT_EQ(frames.frameCount, expected.frameCount) << c.displayEffect;
        const QByteArray data(reinterpret_cast<const char*>(frames.data.data()),
                              qsizetype(frames.data.size()));
        EXPECT_EQ(data, expected.data) << c.displayEffect;
        if (!distinct.contains(data))
            distinct.append(data);
    }
    // Pages, a line cut across and a column cut downwards are three different renders.
    EXPECT_EQ(distinct.size(), 3);
}

TEST_F(HypertextRichText, ThePageEditorRendersTheConfirmedText)
{
    // Confirmed unchanged, the page shows its file's text.
    testsupport::onNextModalWindow(
        [](QWidget* window) { qobject_cast<QDialog*>(window)->accept(); });
    ASSERT_TRUE(hypertext::OpenPage(context, 0, true, false).rendered);
    EXPECT_EQ(pageBuffer(block.pages[0]), libraryFrames(pagePath, 0).data);

    // A new page has no file yet: the text typed into the page editor is written to it.
    const QString newPage = folder.filePath(u"new.hf"_s);
    ASSERT_FALSE(hypertext::AppendPage(block.params, newPage));
    testsupport::onNextModalWindow(
        [](QWidget* window) { hypertexttest::confirmPageText(window, u"Typed"_s); });
    ASSERT_TRUE(hypertext::OpenPage(context, 1, true, true).rendered);
    ASSERT_TRUE(QFileInfo::exists(newPage));
    const LibraryFrames typed = libraryFrames(newPage, 0);
    EXPECT_TRUE(std::any_of(typed.data.cbegin(), typed.data.cend(), [](char b) { return b; }));
    EXPECT_EQ(pageBuffer(block.pages[1]), typed.data);
}

} // namespace
