// The multi-colour text's rich edit: its context menu's six commands on a real control offscreen,
// the characters it holds at most, and the font description a character format gives.

#include "plugins/colour_text/editor/auto_rich_edit_ctrl.h"
#include "plugins/colour_text/frames/colour_text_log_font.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct MenuLine
{
    QString caption; // empty for a separator
    bool enabled = false;

    bool operator==(const MenuLine&) const = default;
};

void PrintTo(const MenuLine& line, std::ostream* out)
{
    *out << (line.caption.isEmpty() ? "---" : line.caption.toStdString())
         << (line.enabled ? " on" : " off");
}

std::vector<MenuLine> menuLines(CAutoRichEditCtrl& edit)
{
    const std::unique_ptr<QMenu> menu(edit.createEditMenu(nullptr));
    std::vector<MenuLine> lines;
    for (const QAction* action : menu->actions())
        lines.push_back({action->isSeparator() ? QString() : action->text(),
                         !action->isSeparator() && action->isEnabled()});
    return lines;
}

void trigger(CAutoRichEditCtrl& edit, EditCommand command)
{
    const std::unique_ptr<QMenu> menu(edit.createEditMenu(nullptr));
    QAction* action = menu->findChild<QAction*>(QString::number(int(command)));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
}

void select(CAutoRichEditCtrl& edit, int from, int to)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

TEST(AutoRichEdit, MenuEnablesWhatCanActOnTheSelectionUndoAndClipboard)
{
    QApplication::clipboard()->clear();
    CAutoRichEditCtrl edit;
    EXPECT_EQ(menuLines(edit), (std::vector<MenuLine>{{u"Undo"_qs, false},
                                                      {},
                                                      {u"Cut"_qs, false},
                                                      {u"Copy"_qs, false},
                                                      {u"Paste"_qs, false},
                                                      {u"Delete"_qs, false},
                                                      {},
                                                      {u"SleAll"_qs, true}}));

    testsupport::typeText(&edit, u"hello"_qs);
    select(edit, 1, 4);
    QApplication::clipboard()->setText(u"clip"_qs);
    const std::vector<MenuLine> lines = menuLines(edit);
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 7u})
        EXPECT_TRUE(lines[i].enabled) << i;
}

TEST(AutoRichEdit, OwnerCaptionsReplaceAllSixOrNone)
{
    CAutoRichEditCtrl edit;
    edit.setMenuCaptions({u"a"_qs, u"b"_qs});
    EXPECT_EQ(edit.menuCaptions().front(), u"Undo"_qs);
    const QStringList chinese{u"撤销"_qs, u"剪切"_qs, u"复制"_qs,
                              u"粘贴"_qs, u"删除"_qs, u"全选"_qs};
    edit.setMenuCaptions(chinese);
    QStringList shown;
    for (const MenuLine& line : menuLines(edit)) {
        if (!line.caption.isEmpty())
            shown << line.caption;
    }
    EXPECT_EQ(shown, chinese);
}

TEST(AutoRichEdit, EachCommandActsOnTheControl)
{
    CAutoRichEditCtrl edit;
    testsupport::typeText(&edit, u"hello"_qs);

    select(edit, 1, 4);
    trigger(edit, EditCommand::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), u"ell"_qs);
    trigger(edit, EditCommand::Cut);
    EXPECT_EQ(edit.toPlainText(), u"ho"_qs);
    trigger(edit, EditCommand::Paste);
    EXPECT_EQ(edit.toPlainText(), u"hello"_qs);

    select(edit, 0, 2);
    trigger(edit, EditCommand::Delete);
    EXPECT_EQ(edit.toPlainText(), u"llo"_qs);
    trigger(edit, EditCommand::Undo);
    EXPECT_EQ(edit.toPlainText(), u"hello"_qs);

    trigger(edit, EditCommand::SelectAll);
    EXPECT_EQ(edit.textCursor().selectedText(), u"hello"_qs);
}

TEST(AutoRichEdit, DropsWhatIsTypedOrPastedPastItsLimit)
{
    CAutoRichEditCtrl edit;
    edit.setMaxCharacters(5);
    testsupport::typeText(&edit, u"abcdefg"_qs);
    EXPECT_EQ(edit.toPlainText(), u"abcde"_qs);

    // A paste in the middle keeps the text around it and as much of the paste as fits.
    edit.setMaxCharacters(7);
    select(edit, 2, 2);
    edit.insertPlainText(u"XYZ"_qs);
    EXPECT_EQ(edit.toPlainText(), u"abXYcde"_qs);
}

TEST(CharFormatToLogFont, HeightWeightEffectsFaceAndColour)
{
    struct Case
    {
        const char* name;
        RichCharFormat format;
        int height;
        int weight;
        bool italic;
        bool underline;
        bool strikeOut;
    };
    const auto format = [](int halfPoints, bool bold, bool italic, bool underline, bool strike) {
        RichCharFormat f;
        f.halfPoints = halfPoints;
        f.bold = bold;
        f.italic = italic;
        f.underline = underline;
        f.strike = strike;
        return f;
    };
    const Case cases[] = {
        {"12 points", format(24, false, false, false, false), -16, 400, false, false, false},
        {"truncated: 250 twips", format(25, false, false, false, false), -16, 400, false, false,
         false},
        {"under one pixel", format(1, false, false, false, false), 0, 400, false, false, false},
        {"bold italic", format(40, true, true, false, false), -26, 700, true, false, false},
        {"underline and strike", format(12, false, false, true, true), -8, 400, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QRgb> colour = 0x123456;
        const LogFont font = CharFormatToLogFont(c.format, colour);
        EXPECT_EQ(font.height, c.height);
        EXPECT_EQ(font.weight, c.weight);
        EXPECT_EQ(font.italic, c.italic);
        EXPECT_EQ(font.underline, c.underline);
        EXPECT_EQ(font.strikeOut, c.strikeOut);
        EXPECT_EQ(colour, std::nullopt); // the automatic colour
        EXPECT_EQ(font.outPrecision, 3);
        EXPECT_EQ(font.clipPrecision, 2);
        EXPECT_EQ(font.quality, 1);
    }

    RichCharFormat green;
    green.fontFamily = u"LX_Font"_qs;
    green.colour = qRgb(0, 255, 0);
    std::optional<QRgb> colour;
    EXPECT_EQ(CharFormatToLogFont(green, colour).faceName, u"LX_Font"_qs);
    EXPECT_EQ(colour, qRgb(0, 255, 0));
}

} // namespace
