#include "lxedit/editor_functions.h"

#include "lxedit/editor/page_editor_dialog.h"
#include "lxedit/editor/rich_text_editor.h"
#include "lxedit/editor_buffers.h"
#include "lxedit/fonts/document_fonts.h"
#include "lxedit/render/text_renderer.h"
#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"
#include "plugin-api/libraries/editor_library.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cstring>

namespace {

// The planes of the last RenderPlanes call, which the caller copies at once.
struct LastRender
{
    EditorRenderResult result;
    QByteArray data;
};

LastRender& lastRender()
{
    static LastRender last;
    return last;
}

// One renderer for every caller: it keeps the last text's layout, and a preview asks for the
// pages of one text many times.
TextRenderer& renderer()
{
    static TextRenderer shared;
    return shared;
}

// The record's text, read and its faces made drawable once per distinct text: a preview asks for
// its pages many times.
const RichDocument& documentOf(const EditorItemRecord& record)
{
    static QByteArray cachedText;
    static RichDocument cachedDocument;
    static bool read = false;
    const QByteArrayView text = record.text && record.textLength > 0
                                    ? QByteArrayView(record.text, record.textLength)
                                    : QByteArrayView();
    if (!read || text != cachedText) {
        cachedText = text.toByteArray();
        cachedDocument = text.isEmpty() ? RichDocument{} : readRtf(text).document;
        loadDocumentFonts(cachedDocument);
        read = true;
    }
    return cachedDocument;
}

RichTextEditor* editorOf(QWidget* window)
{
    return qobject_cast<RichTextEditor*>(window);
}

// Slots 2 and 3 are kept free; a caller that reaches one anyway finds a function.
void reservedSlot() {}

QWidget* createEditor(QWidget* parent)
{
    return new RichTextEditor(parent);
}

void loadEditor(QWidget* window, EditorItemRecord* record, int show)
{
    if (RichTextEditor* editor = editorOf(window))
        editor->bind(record, show != 0);
}

EditorRenderResult* renderRecordPlanes(QWidget*, int page, EditorItemRecord* record)
{
    if (!record)
        return nullptr;
    std::optional<RenderedPlanes> planes = renderer().render(documentOf(*record), *record, page);
    if (!planes || planes->data.isEmpty())
        return nullptr;
    LastRender& last = lastRender();
    last.data = std::move(planes->data);
    last.result.result = planes->result;
    last.result.pageCount = planes->pageCount;
    last.result.data = reinterpret_cast<std::uint8_t*>(last.data.data());
    last.result.length = std::int32_t(last.data.size());
    return &last.result;
}

void storeEditor(QWidget* window)
{
    if (RichTextEditor* editor = editorOf(window))
        editor->store();
}

void freeBuffer(void* buffer)
{
    freeEditorBuffer(buffer);
}

void* allocBuffer(int size)
{
    return allocEditorBuffer(size);
}

struct PageText
{
    RichDocument document;
    QString problemKey;
    // The file is there but could not be read: it must not be rendered as an empty page, nor
    // overwritten unless the user writes a new text.
    bool unreadable = false;
};

PageText readPageFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    const SmallFileRead file = readSmallRegularFile(path, kLargestPageFile);
    if (!file)
        return {RichDocument{}, QStringLiteral("EditorPageUnreadable"), true};
    RtfReadResult read = readRtf(file.bytes);
    return {std::move(read.document), read.problemKey};
}

// Opens the page editor; the page to render, or nullopt when the user cancels. The file is
// written only when the user changed the text, so that what could not be read stays in it.
std::optional<RichDocument> editPage(EditorItemRecord& record, const PageText& page,
                                     const QString& path, const QString& languageName)
{
    PageEditorDialog dialog(QApplication::activeWindow(), record, languageName);
    dialog.setPage(page.document, page.problemKey);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    record.verticalAlign = dialog.verticalAlign();
    RichDocument edited = dialog.page();
    if (!path.isEmpty() && dialog.isModified() && !writeFileAtomically(path, writeRtf(edited))) {
        QMessageBox::warning(QApplication::activeWindow(), QString(),
                             dialog.editor()->language().text(u"EditorPageNotSaved").arg(path));
    }
    return edited;
}

void clearCache(EditorFrameCache& cache)
{
    freeEditorBuffer(cache.data);
    cache = EditorFrameCache{};
}

int renderFile(EditorFrameCache* cache, EditorItemRecord* record, const char16_t* path, int mode,
               const char16_t* languageName)
{
    if (!cache || !record)
        return 0;
    clearCache(*cache);
    const QString filePath = path ? QString::fromUtf16(path) : QString();
    PageText page = readPageFile(filePath);
    if (mode == 1) {
        const QString language = languageName ? QString::fromUtf16(languageName) : QString();
        std::optional<RichDocument> edited = editPage(*record, page, filePath, language);
        if (edited)
            page.document = std::move(*edited);
    } else if (filePath.isEmpty() || page.unreadable) {
        return 0;
    }
    loadDocumentFonts(page.document);
    const std::optional<RenderedPlanes> planes = renderer().render(page.document, *record, -1);
    if (!planes || planes->data.isEmpty())
        return 0;
    auto* data = static_cast<std::uint8_t*>(allocEditorBuffer(int(planes->data.size())));
    if (!data)
        return 0;
    std::memcpy(data, planes->data.constData(), std::size_t(planes->data.size()));
    *cache = EditorFrameCache{1, planes->pageCount, data, std::int32_t(planes->data.size())};
    return 1;
}

} // namespace

EditorFunctions* editorFunctionTable()
{
    static EditorFunctions table{
        createEditor, loadEditor, reservedSlot, reservedSlot, renderRecordPlanes,
        storeEditor,  freeBuffer, allocBuffer,  renderFile,
    };
    return &table;
}
