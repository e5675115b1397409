// The editor library as the plug-ins reach it: the built LXEdit.so and its table, the embedded
// editor bound to a record, storing, rendering a record and rendering a page file.

#include "lxedit/editor/page_editor_dialog.h"
#include "lxedit/editor/rich_text_editor.h"
#include "lxedit/editor_buffers.h"
#include "lxedit/editor_functions.h"
#include "lxedit/render/text_renderer.h"
#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugin-api/plugin_loader.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The window an editor lives in; it counts the editor's change notices.
class EditorHost : public QWidget, public MessageWindow
{
public:
    EditorHost()
        : MessageWindow(this)
    {
        onMessage(WM_EDITOR_NOTIFY, [this](const WindowMessage&) {
            ++notices;
            return LRESULT(0);
        });
    }
    int notices = 0;
};

RichDocument oneLine(const QString& text, const QString& family = QStringLiteral("LX_Font"))
{
    RichDocument document;
    RichRun run;
    run.text = text;
    run.format.fontFamily = family;
    run.format.halfPoints = 32;
    document.paragraphs.front().runs.push_back(run);
    return document;
}

// A record whose text is `rtf`, in a buffer of the library's heap as the host keeps it.
struct BoundRecord
{
    explicit BoundRecord(const QByteArray& rtf)
    {
        record.x = 3;
        record.width = 40;
        record.height = 16;
        record.colorType = 1;
        record.multiLine = 1;
        replaceRecordText(record, rtf);
    }
    ~BoundRecord() { freeEditorBuffer(record.text); }
    EditorItemRecord record;
};

QString documentText(const RichDocument& document)
{
    QStringList paragraphs;
    for (const RichParagraph& paragraph : document.paragraphs) {
        QString text;
        for (const RichRun& run : paragraph.runs)
            text += run.text;
        paragraphs << text;
    }
    return paragraphs.join(u'\n');
}

} // namespace

TEST(EditorLibraryTest, BuiltLibraryExportsItsTableWithEverySlot)
{
    PluginLibrary library;
    ASSERT_TRUE(library.load(QStringLiteral(LUMEXA_LIB_DIR "/lumexa"),
                             QString::fromLatin1(kEditorLibraryFileName), kEditorLibraryEntry))
        << library.errorString().toStdString();
    const EditorFunctions* table = library.functions<EditorFunctions>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->CreateEditor && table->LoadEditor && table->Reserved2 && table->Reserved3 &&
                table->RenderPlanes && table->StoreEditor && table->FreeBuffer &&
                table->AllocBuffer && table->RenderFile);
    library.unload();
}

TEST(EditorLibraryTest, BoundEditorShowsTheTextTellsItsHostAndStoresTheChange)
{
    const EditorFunctions& table = *editorFunctionTable();
    EditorHost host;
    QWidget* window = table.CreateEditor(&host);
    auto* editor = qobject_cast<RichTextEditor*>(window);
    ASSERT_NE(editor, nullptr);

    BoundRecord bound(writeRtf(oneLine(QStringLiteral("12:30"))));
    bound.record.verticalAlign = kEditorAlignBottom;
    table.LoadEditor(window, &bound.record, 1);
    EXPECT_EQ(editor->textField()->toPlainText(), QStringLiteral("12:30"));
    EXPECT_EQ(editor->verticalAlign(), kEditorAlignBottom);
    EXPECT_EQ(editor->colourList()->count(), 3); // a two-colour screen: red, green, yellow
    testsupport::processEventsUntil([] { return false; }, 50);
    EXPECT_EQ(host.notices, 0) << "binding is not a change";

    editor->textField()->moveCursor(QTextCursor::End);
    testsupport::typeText(editor->textField(), QStringLiteral(" AM"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return host.notices > 0; }));
    editor->verticalAlignList()->setCurrentIndex(kEditorAlignTop);

    table.StoreEditor(window);
    const RtfReadResult stored = readRtf(recordText(bound.record));
    EXPECT_TRUE(stored.complete);
    EXPECT_EQ(documentText(stored.document), QStringLiteral("12:30 AM"));
    EXPECT_EQ(stored.document.paragraphs.front().runs.front().format.fontFamily,
              QStringLiteral("LX_Font"));
    EXPECT_EQ(bound.record.verticalAlign, kEditorAlignTop);
}

// A stored text in one of the program's faces is drawn as soon as it is bound, not only once the
// user types.
TEST(EditorLibraryTest, ABoundTextIsDrawnInTheEditor)
{
    EditorHost host;
    host.resize(600, 200);
    host.show();
    QWidget* window = editorFunctionTable()->CreateEditor(&host);
    auto* editor = qobject_cast<RichTextEditor*>(window);
    ASSERT_NE(editor, nullptr);
    editor->resize(600, 200);
    editor->show();
    BoundRecord bound(writeRtf(oneLine(QStringLiteral("HI"))));
    editorFunctionTable()->LoadEditor(window, &bound.record, 1);
    testsupport::processEventsUntil([] { return false; }, 50);

    const QImage shown = editor->textField()->viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            red += qRed(shown.pixel(x, y)) > 128 && qGreen(shown.pixel(x, y)) < 64;
    }
    EXPECT_GT(red, 20);
}

TEST(EditorLibraryTest, UnreadableTextIsShownAndKeptWhenTheUserChangesNothing)
{
    EditorHost host;
    RichTextEditor editor(&host);
    const QByteArray truncated = "{\\rtf1\\ansi{\\fonttbl{\\f0 LX_Font;}}\\f0\\fs32 kept text";
    BoundRecord bound(truncated);
    const std::uint8_t* before = bound.record.text;
    editor.bind(&bound.record, true);
    EXPECT_TRUE(editor.textField()->toPlainText().contains(QStringLiteral("kept text")));
    EXPECT_FALSE(editor.readProblemKey().isEmpty());

    editor.store();
    EXPECT_EQ(bound.record.text, before);
    EXPECT_EQ(recordText(bound.record), truncated);
}

TEST(EditorLibraryTest, RelabelsInTheLanguageTheHostNames)
{
    EditorHost host;
    RichTextEditor editor(&host);
    const QString english = editor.findChildren<QToolButton*>().front()->toolTip();
    postMessage(&editor, WM_EDITOR_SETLANGUAGE, 0, 0, QStringLiteral("简体中文"));
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return editor.findChildren<QToolButton*>().front()->toolTip() != english; }));
    EXPECT_EQ(editor.colourList()->itemText(0), QStringLiteral("红色"));
    for (QToolButton* button : editor.findChildren<QToolButton*>())
        EXPECT_FALSE(button->toolTip().startsWith(u"Editor")) << "a key without a text";
}

// Editors share their language files: one relabelled leaves the others in their own language.
TEST(EditorLibraryTest, AnEditorRelabelledLeavesTheOthersInTheirLanguage)
{
    EditorHost host;
    RichTextEditor relabelled(&host);
    RichTextEditor other(&host);
    const QString english = other.colourList()->itemText(0);
    relabelled.relabel(QStringLiteral("简体中文"));
    EXPECT_EQ(relabelled.colourList()->itemText(0), QStringLiteral("红色"));
    EXPECT_EQ(other.colourList()->itemText(0), english);
    RichTextEditor later(&host);
    EXPECT_EQ(later.colourList()->itemText(0), english);
}

// The face list of an editor made hidden shows the face of the text at the caret once the editor
// shows, whether the text was bound before or after.
TEST(EditorLibraryTest, TheFaceListShowsTheBoundTextsFaceOnceShown)
{
    for (const bool boundBeforeShown : {true, false}) {
        EditorHost host;
        RichTextEditor editor(&host);
        BoundRecord bound(
            writeRtf(oneLine(QStringLiteral("Sale"), QStringLiteral("LX_Ledmosaic"))));
        if (boundBeforeShown)
            editor.bind(&bound.record, true);
        host.show();
        if (!boundBeforeShown)
            editor.bind(&bound.record, true);
        auto* faces = editor.findChild<QFontComboBox*>();
        ASSERT_NE(faces, nullptr);
        EXPECT_EQ(faces->currentFont().family(), QStringLiteral("LX_Ledmosaic"))
            << "bound " << (boundBeforeShown ? "before" : "after") << " shown";
        EXPECT_FALSE(editor.isModified()) << "showing the face is not a change";
    }
}

TEST(EditorLibraryTest, RendersTheRecordsTextAsTheRendererDoes)
{
    const EditorFunctions& table = *editorFunctionTable();
    const RichDocument text = oneLine(QStringLiteral("8"));
    BoundRecord bound(writeRtf(text));
    const EditorRenderResult* result = table.RenderPlanes(nullptr, 1, &bound.record);
    ASSERT_NE(result, nullptr);
    const std::optional<RenderedPlanes> expected = renderPlanes(text, bound.record, 1);
    ASSERT_TRUE(expected);
    EXPECT_EQ(result->pageCount, expected->pageCount);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(result->data), result->length),
              expected->data);

    EXPECT_EQ(table.RenderPlanes(nullptr, 1, nullptr), nullptr);
    EditorItemRecord noContent = bound.record;
    noContent.width = 0;
    EXPECT_EQ(table.RenderPlanes(nullptr, 1, &noContent), nullptr);
}

TEST(EditorLibraryTest, BuffersComeFromOneHeap)
{
    const EditorFunctions& table = *editorFunctionTable();
    EXPECT_EQ(table.AllocBuffer(0), nullptr);
    EXPECT_EQ(table.AllocBuffer(-5), nullptr);
    void* buffer = table.AllocBuffer(16);
    ASSERT_NE(buffer, nullptr);
    table.FreeBuffer(buffer);
    table.FreeBuffer(nullptr);
}

class PageFileTest : public ::testing::Test
{
protected:
    QString pagePath(const QString& name) const { return m_folder.filePath(name); }

    int render(const QString& path, int mode)
    {
        const std::u16string name = path.toStdU16String();
        const std::u16string language = u"English";
        return editorFunctionTable()->RenderFile(&m_cache, &m_layout.record,
                                                 path.isNull() ? nullptr : name.c_str(), mode,
                                                 language.c_str());
    }

    // The cache's frames are the library's: a render into the cache without a file lets them go.
    void TearDown() override { render(QString(), 0); }

    void writePage(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_folder;
    BoundRecord m_layout{QByteArray()};
    EditorFrameCache m_cache;
};

TEST_F(PageFileTest, RendersAPageFileIntoFrames)
{
    const RichDocument text = oneLine(QStringLiteral("Page one"));
    QFile file(pagePath(QStringLiteral("page.hf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeRtf(text));
    file.close();

    EXPECT_EQ(render(file.fileName(), 0), 1);
    EXPECT_EQ(m_cache.valid, 1);
    const std::optional<RenderedPlanes> expected = renderPlanes(text, m_layout.record, -1);
    ASSERT_TRUE(expected);
    EXPECT_EQ(m_cache.frameCount, expected->pageCount);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(m_cache.data), m_cache.length),
              expected->data);

    EXPECT_EQ(render(pagePath(QStringLiteral("missing.hf")), 0), 1) << "an empty page";
    EXPECT_EQ(render(QString(), 0), 0);
    EXPECT_EQ(m_cache.valid, 0);
}

TEST_F(PageFileTest, PageEditorWritesTheFileOnlyWhenTheUserConfirms)
{
    const QString path = pagePath(QStringLiteral("new.hf"));
    testsupport::onNextModalWindow([](QWidget* window) {
        auto* dialog = qobject_cast<PageEditorDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_EQ(render(path, 1), 1);
    EXPECT_FALSE(QFile::exists(path));

    testsupport::onNextModalWindow([](QWidget* window) {
        auto* dialog = qobject_cast<PageEditorDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        testsupport::typeText(dialog->editor()->textField(), QStringLiteral("Hello"));
        dialog->editor()->verticalAlignList()->setCurrentIndex(kEditorAlignTop);
        dialog->accept();
    });
    EXPECT_EQ(render(path, 1), 1);
    EXPECT_EQ(m_layout.record.verticalAlign, kEditorAlignTop);
    const RtfReadResult written = readRtf(testsupport::readFile(path));
    EXPECT_EQ(documentText(written.document), QStringLiteral("Hello"));
}

TEST_F(PageFileTest, AFileThatCannotBeWrittenIsReportedAndTheTextStillRenders)
{
    const QString path = pagePath(QStringLiteral("no-such-folder/page.hf"));
    QString warning;
    testsupport::onNextModalWindow([&warning](QWidget* window) {
        auto* dialog = qobject_cast<PageEditorDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        testsupport::typeText(dialog->editor()->textField(), QStringLiteral("X"));
        testsupport::onNextModalWindow([&warning](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            warning = message->text();
            message->accept();
        });
        dialog->accept();
    });
    EXPECT_EQ(render(path, 1), 1);
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
    EXPECT_FALSE(warning.startsWith(u"Editor"));
}

TEST_F(PageFileTest, ConfirmingAnUnchangedPageLeavesItsFileAsItWas)
{
    // A picture the reader skips and a missing closing brace: neither must be lost.
    const QByteArray bytes = "{\\rtf1\\ansi{\\pict\\pngblip 89504e47}Kept";
    const QString path = pagePath(QStringLiteral("kept.hf"));
    writePage(path, bytes);
    QString shownProblem;
    testsupport::onNextModalWindow([&shownProblem](QWidget* window) {
        auto* dialog = qobject_cast<PageEditorDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        shownProblem = dialog->editor()->readProblemKey();
        dialog->accept();
    });
    EXPECT_EQ(render(path, 1), 1);
    EXPECT_FALSE(shownProblem.isEmpty());
    EXPECT_EQ(testsupport::readFile(path), bytes);
}

TEST_F(PageFileTest, APageThatCannotBeReadIsNeitherRenderedNorOverwritten)
{
    const QString folderAsPage = pagePath(QStringLiteral("folder.hf"));
    ASSERT_TRUE(QDir().mkdir(folderAsPage));
    EXPECT_EQ(render(folderAsPage, 0), 0);
    EXPECT_EQ(m_cache.valid, 0);

    QString shownProblem;
    testsupport::onNextModalWindow([&shownProblem](QWidget* window) {
        auto* dialog = qobject_cast<PageEditorDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        shownProblem = dialog->editor()->readProblemKey();
        dialog->accept();
    });
    render(folderAsPage, 1);
    EXPECT_EQ(shownProblem, QStringLiteral("EditorPageUnreadable"));
    EXPECT_TRUE(QFileInfo(folderAsPage).isDir());
}

// Each change of format alone, made on the whole text, reaches the stored text.
TEST(EditorLibraryTest, AChangeOfFormatAloneIsStored)
{
    struct Case
    {
        const char* name;
        std::function<void(RichTextEditor&)> change;
        std::function<bool(const RichDocument&)> stored;
    };
    const auto firstRun = [](const RichDocument& document) {
        return document.paragraphs.front().runs.front().format;
    };
    const std::vector<Case> cases{
        {"bold", [](RichTextEditor& e) { e.findChildren<QToolButton*>()[0]->click(); },
         [&](const RichDocument& d) { return firstRun(d).bold; }},
        {"colour",
         [](RichTextEditor& e) {
             e.colourList()->setCurrentIndex(1);
             Q_EMIT e.colourList()->activated(1);
         },
         [&](const RichDocument& d) { return firstRun(d).colour == qRgb(0, 255, 0); }},
        {"centred", [](RichTextEditor& e) { e.findChildren<QToolButton*>()[4]->click(); },
         [](const RichDocument& d) {
             return d.paragraphs.front().alignment == RichAlignment::Centre;
         }},
    };
    for (const Case& test : cases) {
        EditorHost host;
        RichTextEditor editor(&host);
        BoundRecord bound(writeRtf(oneLine(QStringLiteral("Sale"))));
        editor.bind(&bound.record, true);
        editor.textField()->selectAll();
        test.change(editor);
        editor.store();
        EXPECT_TRUE(test.stored(readRtf(recordText(bound.record)).document)) << test.name;
    }
}
