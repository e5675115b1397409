#pragma once

// What every area player does with the two messages it answers alike, whatever it plays: 0x408
// ends it, and 0x41E starts the area again from its first step, reporting from then on to the
// callback in lParam when the message names one.

#include "platform/threads/worker_thread.h"

#include <optional>

// The preview's callback: (player id, 1) when the area has played its block to the end, (player
// id, 0) after a restart. Code of the program, which is never unloaded.
using ItemFinishedCallback = void (*)(int playerId, int finished);

// Whether the player goes on after `message` (false on 0x408); nullopt for any other message,
// which the player answers itself. On 0x41E `restartPlaying` runs after the callback is taken.
template<class Restart>
std::optional<bool> answerQuitOrPlay(const ThreadMessage& message, ItemFinishedCallback& callback,
                                     Restart restartPlaying)
{
    if (message.id == kThreadMessageQuit)
        return false;
    if (message.id != kThreadMessagePlay)
        return std::nullopt;
    if (message.lParam != 0)
        callback = reinterpret_cast<ItemFinishedCallback>(message.lParam);
    restartPlaying();
    return true;
}
