#pragma once

// What the clock-type plug-ins' tests share: the canvas' stand-in that counts what an editor posts
// it, a key the user presses, the header numbers of send data, the screens and areas a clock is
// tested on, and a fixture that loads a built clock plug-in through the program's registry with
// the border plug-in beside it, once per suite, and opens its editor page as the program does.
// Compiled into each clock's test executable.

#include "platform/threads/window_message.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

class PluginRegistry;
struct BorderPluginFunctions;
struct ItemPluginFunctions;

namespace clocktest {

// The user presses and releases `key` in `target`.
void pressKey(QWidget* target, int key);

// The canvas' stand-in: counts what the editor posts it.
class NotifyWindow : public QWidget, public MessageWindow
{
public:
    NotifyWindow();
    int rectChanges = 0;
    int itemChanges = 0;
    int editorNotices = 0;
};

// A screen `height` dots high and 128 wide of `colorType`, one LED a dot, with the texts'
// threshold at 30, its captions in `texts`; `context` sees the same screen.
void setUpScreen(RegionDisplayInfo& display, RegionContext& context, LanguageTexts& texts,
                 int height, int colorType);

// The number of `bytes` bytes at `at` of send data, read most significant first as the
// controller reads a clock header.
inline quint32 readBigEndian(const QByteArray& data, int at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | quint8(data.at(at + i));
    return value;
}

// A screen of `width` x `height` dots whose programs keep `margin` dots from its edges, as the
// editors' rectangle checks see it.
struct Screen
{
    RegionDisplayInfo display;
    RegionContext context;
    Screen(int width, int height, int margin)
    {
        display.nScreenWidth = width;
        display.nScreenHeight = height;
        context.nBorderWidth = margin;
    }
};

// A clock record with its area at `x`, `y`, `width` x `height` and every other field its default.
template<class Params> Params areaAt(int x, int y, int width, int height)
{
    Params params;
    params.rect = {x, y, width, height};
    return params;
}

// A suite over one built clock plug-in: the suite's SetUpTestSuite calls loadPlugin and its
// TearDownTestSuite unloadPlugin; the page stays open across the suite's tests, as the program
// keeps it across selections.
class ClockPluginTest : public ::testing::Test
{
protected:
    static void loadPlugin(const QString& folder, int pluginType);
    static void unloadPlugin();
    // The page as the program makes it: with the border plug-in's window beside it.
    static QWidget* openEditor();
    // Why the plug-in did not load, for the assertion that it did.
    static std::string loadProblems();

    static inline PluginRegistry* registry = nullptr;
    static inline ItemPluginFunctions* table = nullptr;
    static inline BorderPluginFunctions* border = nullptr;
    static inline QWidget* editor = nullptr;
    static inline QWidget* borderWindow = nullptr;
    static inline QWidget* parent = nullptr;
    static inline NotifyWindow* notify = nullptr;
};

} // namespace clocktest
