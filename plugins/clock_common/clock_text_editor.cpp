#include "plugins/clock_common/clock_text_editor.h"

#include "plugins/item_frame/editor/clock_editor_page.h"

#include "platform/threads/window_message.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"

#include <QVBoxLayout>

namespace clock_common {

namespace {

// The window the library's editor is a child of: the library tells its parent of every change of
// the text, and this window hands that on to the page.
class EditorHostWindow : public QWidget, public MessageWindow
{
public:
    explicit EditorHostWindow(QWidget* page)
        : QWidget(page)
        , MessageWindow(this)
    {
        setObjectName(QStringLiteral("popMsg"));
        onMessage(WM_EDITOR_NOTIFY, [page](const WindowMessage& message) -> LRESULT {
            postMessage(page, WM_EDITOR_NOTIFY, message.wParam, message.lParam);
            return 0;
        });
    }
};

} // namespace

ClockTextEditor::ClockTextEditor(QWidget* page, item_frame::EditorLibraryBinding& library)
    : m_library(library)
    , m_host(new EditorHostWindow(page))
{
    library.load();
    auto* layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editor = library.createEditor(m_host);
    if (m_editor != nullptr)
        layout->addWidget(m_editor);
    else
        m_host->hide();
}

ClockTextEditor::~ClockTextEditor()
{
    // The library's window outlives this object by a moment (it goes with the page): it lets go
    // of the record first.
    if (m_editor != nullptr)
        m_library.loadEditor(m_editor, nullptr, 0);
}

void ClockTextEditor::bindRecord(const void* item, const std::optional<EditorItemRecord>& record)
{
    m_item = nullptr;
    if (m_editor == nullptr)
        return;
    if (!record) {
        m_library.loadEditor(m_editor, nullptr, 0);
        return;
    }
    m_record = *record;
    m_item = item;
    // The program shows the page only while such an item is selected; the editor shows with it.
    m_library.loadEditor(m_editor, &m_record, 1);
}

bool ClockTextEditor::storeRecord(const void* item)
{
    if (m_editor == nullptr || item == nullptr || item != m_item)
        return false;
    m_library.storeEditor(m_editor);
    return true;
}

void ClockTextEditor::relabel(const WindowMessage& languageMessage)
{
    if (const std::optional<QString> name = item_frame::LanguageNameOf(languageMessage))
        relabel(*name);
}

void ClockTextEditor::relabel(const QString& languageName)
{
    if (m_editor != nullptr && !languageName.isEmpty())
        postLanguageName(m_editor, languageName);
}

} // namespace clock_common
