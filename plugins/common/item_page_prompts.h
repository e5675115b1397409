#pragma once

// Where an item editor's page sends its message boxes and file dialogs: to the desktop's, with
// the texts of the language table the page was bound with, or to the answers a test hands in.

#include "controls/user_prompts.h"

class ItemPagePrompts
{
public:
    // Message boxes and file dialogs go through `prompts`; null restores the desktop's.
    void setPrompts(UserPrompts* prompts)
    {
        m_prompts = prompts != nullptr ? prompts : &m_pagePrompts;
    }

protected:
    // The texts of the desktop's boxes: the language table of the display record bound last.
    void setPromptTexts(const LanguageTexts* texts) { m_pagePrompts.setTexts(texts); }

    DesktopPrompts m_pagePrompts;
    UserPrompts* m_prompts = &m_pagePrompts;
};
