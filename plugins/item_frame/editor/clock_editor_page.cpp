#include "plugins/item_frame/editor/clock_editor_page.h"

#include "platform/threads/window_message.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <any>

namespace item_frame {

bool HandlePageKey(QWidget* page, QKeyEvent* event, EnterKey enter)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (enter == EnterKey::PassOn)
            return false;
        event->accept();
        if (QWidget* focus = page->focusWidget())
            PostEndKey(focus);
        return true;
    default:
        return false;
    }
}

const LanguageTexts& DisplayTexts(const RegionDisplayInfo* display)
{
    static const LanguageTexts keysOnly;
    return display != nullptr && display->pLanguageTable != nullptr ? *display->pLanguageTable
                                                                    : keysOnly;
}

void PostEndKey(QWidget* target)
{
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier));
}

std::optional<QString> LanguageNameOf(const WindowMessage& message)
{
    if (const auto* name = std::any_cast<QString>(&message.payload))
        return *name;
    if (message.wParam != 0 && message.lParam > 0)
        return QString(reinterpret_cast<const QChar*>(message.wParam), qsizetype(message.lParam));
    return std::nullopt;
}

void PassLanguageOn(QObject* window, const WindowMessage& languageMessage)
{
    if (window == nullptr)
        return;
    if (const std::optional<QString> name = LanguageNameOf(languageMessage))
        postLanguageName(window, *name);
    else
        postMessage(window, kEditorLanguageMessage);
}

} // namespace item_frame
