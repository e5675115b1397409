#pragma once

// What the clock editors' pages do alike with the keys and messages the program hands them: the
// page is modeless, so Escape never closes it, and some pages send the caret of the focused field
// to its end after Enter; and the language name that a language message carries.

#include <QString>

#include <optional>

class LanguageTexts;
class QKeyEvent;
class QObject;
class QWidget;
struct RegionDisplayInfo;
struct WindowMessage;

namespace item_frame {

// What Enter does once the focused field has handled it.
enum class EnterKey {
    PassOn,     // the page's own handling
    CaretToEnd, // nothing more than an End key press and release posted to the focused control
};

// Handles Escape (swallowed) and, with EnterKey::CaretToEnd, Enter for `page`; true when the key
// was handled, false when it is the page's to handle as usual.
bool HandlePageKey(QWidget* page, QKeyEvent* event, EnterKey enter);

// The language texts of the bound screen; without one, texts that show each caption as its key.
const LanguageTexts& DisplayTexts(const RegionDisplayInfo* display);

// The End key, pressed and released, posted to `target`, so that its caret goes to the end.
void PostEndKey(QWidget* target);

// The language name an item editor's language message carries: an owned copy, or characters and
// their count. None when it carries neither.
std::optional<QString> LanguageNameOf(const WindowMessage& message);

// Tells `window` (the border window, which relabels itself from its own texts) of the language
// change that `languageMessage` announced to a page, with the name as an owned copy when the
// message carried one: what a message handed the page is valid only while the page handles it.
void PassLanguageOn(QObject* window, const WindowMessage& languageMessage);

} // namespace item_frame
