#pragma once

// What the border plug-in's tests share: language texts of their own, custom pattern bytes, and
// an owner window that counts the border window's notices.

#include "platform/threads/window_message.h"
#include "plugin-api/language_texts.h"

#include <QByteArray>
#include <QRgb>
#include <QWidget>

namespace bordertest {

// The texts the border window asks for, each "<key>!" so that a test sees it was looked up; the
// effects are the three of "MagicEffects".
class TestTexts : public LanguageTexts
{
public:
    TestTexts();
    // Every text of the next language ends in `mark` instead.
    void changeLanguage(const QString& mark);
};

// Custom pattern bytes of a `width` x `height` pattern in `colour`, rows padded to 4 bytes, with
// the size at the end.
QByteArray customPattern(int width, int height, QRgb colour);

// An item editor's stand-in: counts the change notices it is posted.
class NoticeCounter : public QWidget, public MessageWindow
{
public:
    NoticeCounter();
    int notices = 0;
};

} // namespace bordertest
