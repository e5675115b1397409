// What the clock editors' pages share with their keys, language messages and size fields, on
// real widgets offscreen.

#include "platform/threads/window_message.h"
#include "plugin-api/item/item_params_common.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <any>
#include <optional>

namespace {

using item_frame::EnterKey;

TEST(ClockEditorPage, EscapeStaysInThePageAndEnterSendsTheCaretToTheEndWhereAsked)
{
    struct Case
    {
        Qt::Key key;
        EnterKey enter;
        bool handled;
        bool caretToEnd;
    };
    const Case cases[] = {
        {Qt::Key_Escape, EnterKey::PassOn, true, false},
        {Qt::Key_Escape, EnterKey::CaretToEnd, true, false},
        {Qt::Key_Return, EnterKey::CaretToEnd, true, true},
        {Qt::Key_Enter, EnterKey::CaretToEnd, true, true},
        {Qt::Key_Return, EnterKey::PassOn, false, false},
        {Qt::Key_A, EnterKey::CaretToEnd, false, false},
    };
    QWidget page;
    auto* field = new QLineEdit(QStringLiteral("12345"), &page);
    page.show();
    field->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << int(c.enter));
        field->setCursorPosition(0);
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier);
        event.ignore();
        EXPECT_EQ(item_frame::HandlePageKey(&page, &event, c.enter), c.handled);
        EXPECT_EQ(event.isAccepted(), c.handled);
        // The End key is posted: it has arrived once the posted events are delivered.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(field->cursorPosition(), c.caretToEnd ? 5 : 0);
    }
}

// Counts the language messages a window receives, with the name each one carried.
class LanguageListener : public QWidget, public MessageWindow
{
public:
    LanguageListener()
        : MessageWindow(this)
    {
        onMessage(kEditorLanguageMessage, [this](const WindowMessage& message) -> LRESULT {
            ++received;
            name = item_frame::LanguageNameOf(message);
            return 0;
        });
    }
    int received = 0;
    std::optional<QString> name;
};

// The name reaches the border window as a copy of its own, also when the page's message carried
// only characters that go with the message.
TEST(ClockEditorPage, ALanguageChangeIsPassedOnWithAnOwnedName)
{
    LanguageListener border;
    auto passOn = [&](WindowMessage message) {
        item_frame::PassLanguageOn(&border, message);
        const int before = border.received;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return border.received > before; }));
    };

    passOn({kEditorLanguageMessage, 0, 0, QStringLiteral("English")});
    EXPECT_EQ(border.name, QStringLiteral("English"));

    {
        QString characters = QStringLiteral("Deutsch");
        const WindowMessage message{kEditorLanguageMessage,
                                    reinterpret_cast<WPARAM>(characters.constData()),
                                    LPARAM(characters.size()),
                                    {}};
        EXPECT_EQ(item_frame::LanguageNameOf(message), QStringLiteral("Deutsch"));
        item_frame::PassLanguageOn(&border, message);
        characters.fill(QLatin1Char('x'));
    }
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return border.received == 2; }));
    EXPECT_EQ(border.name, QStringLiteral("Deutsch"));

    passOn({kEditorLanguageMessage, 0, 0, {}});
    EXPECT_EQ(border.name, std::nullopt);

    item_frame::PassLanguageOn(nullptr, {kEditorLanguageMessage, 0, 0, {}});
}

TEST(ClockEditorPage, ASizeHeldToItsLimitsIsSelectedWhereAsked)
{
    RegionDisplayInfo display;
    display.nScreenWidth = 128;
    display.nScreenHeight = 32;
    RegionContext context;
    struct Case
    {
        const char* typed;
        item_frame::HeldSize held;
        bool changed;
        const char* shown;
        const char* selected;
    };
    // Inside a border 2 dots wide an area is at least 20 dots wide; 200 does not fit the screen.
    const Case cases[] = {
        {"10", item_frame::HeldSize::Selected, true, "20", "20"},
        {"10", item_frame::HeldSize::Shown, true, "20", ""},
        {"30", item_frame::HeldSize::Selected, true, "30", ""},
        {"64", item_frame::HeldSize::Selected, false, "64", ""},
        {"200", item_frame::HeldSize::Selected, false, "64", "64"},
        {"", item_frame::HeldSize::Selected, false, "64", ""},
    };
    QLineEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ItemRect rect{0, 0, 64, 16};
        edit.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(item_frame::TakeTypedSize(&edit, item_frame::Axis::Horizontal, rect, 2, &display,
                                            &context, c.held),
                  c.changed);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(rect.AreaW, edit.text().toInt());
        EXPECT_EQ(edit.selectedText(), QString::fromLatin1(c.selected));
    }
}

} // namespace
