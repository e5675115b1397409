#pragma once

// Where an item editor's page sends its message boxes and file dialogs: to the desktop's, or to
// the answers a test hands in.

#include "controls/user_prompts.h"

class ItemPagePrompts
{
public:
    // Message boxes and file dialogs go through `prompts`; null restores the desktop's.
    void setPrompts(UserPrompts* prompts)
    {
        m_prompts = prompts != nullptr ? prompts : &desktopPrompts();
    }

protected:
    UserPrompts* m_prompts = &desktopPrompts();
};
