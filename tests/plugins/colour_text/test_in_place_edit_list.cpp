// The in-place editing list, offscreen in a real window, driven by mouse and keys as the user
// drives it: the edit box and the drop-down over a cell, what the owner is asked and told, and
// the clicks the list drops.

#include "plugins/colour_text/combinations/in_place_edit_list.h"

#include "platform/threads/window_message.h"
#include "tests/plugins/colour_text/active_window_support.h"
#include "tests/support/qstring_printing.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace colour_text;

namespace {

struct EndedEdit
{
    int controlId = 0;
    int row = -1;
    int column = -1;
    QString text;

    bool operator==(const EndedEdit&) const = default;
};

void PrintTo(const EndedEdit& edit, std::ostream* out)
{
    *out << edit.controlId << " (" << edit.row << ", " << edit.column << ") "
         << edit.text.toStdString();
}

// The list's parent window: gives the drop-down items and records the ended edits.
class ListOwner : public QWidget, public MessageWindow
{
public:
    ListOwner()
        : MessageWindow(this)
    {
        onMessage(kCellItemsMessage, [this](const WindowMessage& message) {
            askedColumns.push_back(int(message.wParam));
            *reinterpret_cast<QStringList*>(message.lParam) = items;
            return LRESULT(0);
        });
        onMessage(kCellEditedMessage, [this](const WindowMessage& message) {
            const auto& notice = *reinterpret_cast<const CellEditNotice*>(message.lParam);
            ended.push_back({int(message.wParam), notice.row, notice.column, notice.text});
            return LRESULT(0);
        });
    }

    QStringList items{u"Fade in"_qs, u"Rise up"_qs, u"Wipe"_qs};
    std::vector<int> askedColumns;
    std::vector<EndedEdit> ended;
};

constexpr int kListId = 3053;

class EditableList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.resize(420, 240);
        list = new InPlaceEditList(kListId, &owner);
        list->setGeometry(0, 0, 420, 240);
        list->setHeaderLabels({u"Index"_qs, u"Name"_qs, u"Type"_qs});
        list->setColumnWidth(0, 60);
        list->setColumnWidth(1, 160);
        list->setColumnWidth(2, 160);
        for (const char* name : {"Wipe", "Rise up", "Blinds"}) {
            const int number = list->topLevelItemCount() + 1;
            new QTreeWidgetItem(list, {QString::number(number), QString::fromLatin1(name), {}});
        }
        list->SetReadOnlyFirstColumn();
        list->SetComboColumn(1);
        testsupport::showActive(&owner);
        list->setFocus();
    }

    QPoint cellCentre(int row, int column) const
    {
        return list->visualRect(list->model()->index(row, column)).center();
    }

    void mouse(QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers,
               Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(list->viewport(), &event);
    }

    // A real click first gives the list the focus; a sent one does not.
    void clickAt(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        list->setFocus(Qt::MouseFocusReason);
        mouse(QEvent::MouseButtonPress, at, modifiers, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, modifiers, Qt::NoButton);
    }

    void click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        clickAt(cellCentre(row, column), modifiers);
    }

    void doubleClick(int row, int column)
    {
        const QPoint at = cellCentre(row, column);
        clickAt(at);
        mouse(QEvent::MouseButtonDblClick, at, Qt::NoModifier, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoModifier, Qt::NoButton);
    }

    static void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    static void type(QWidget* target, const QString& text)
    {
        for (QChar c : text)
            key(target, 0, Qt::NoModifier, QString(c));
    }

    // An edit box open over the type column of row 1.
    CInEdit* openTypeEdit()
    {
        doubleClick(1, 2);
        CInEdit* edit = InPlaceEditList::inPlaceEdit();
        EXPECT_TRUE(edit && edit->isEditing());
        return edit;
    }

    ListOwner owner;
    InPlaceEditList* list = nullptr;
};

TEST(CellScroll, BringsTheCellIntoViewByTheLeastThatShowsItsStart)
{
    struct Case
    {
        int left, width, client, delta;
    };
    const Case cases[] = {
        {10, 50, 200, 0},    // wholly inside
        {180, 50, 200, 30},  // starts inside, ends past the right edge
        {-40, 50, 200, -40}, // starts left of the view
        {250, 50, 200, 250}, // starts right of the view
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellScrollDelta(c.left, c.width, c.client), c.delta) << c.left;
}

TEST_F(EditableList, DoubleClickEditsTheCellAndTheOwnerHearsHowItEnded)
{
    struct Case
    {
        const char* name;
        std::function<void(CInEdit*)> finish;
        QString reported;
    };
    const Case cases[] = {
        {"Enter", [](CInEdit* edit) { key(edit, Qt::Key_Return); }, u"typed"_qs},
        {"Escape", [](CInEdit* edit) { key(edit, Qt::Key_Escape); }, u"start"_qs},
        {"click elsewhere", [this](CInEdit*) { click(2, 0); }, u"typed"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->topLevelItem(1)->setText(2, u"start"_qs);
        owner.ended.clear();
        CInEdit* edit = openTypeEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), u"start"_qs);
        EXPECT_EQ(edit->selectedText(), u"start"_qs);
        EXPECT_TRUE(list->visualRect(list->model()->index(1, 2)).intersects(edit->geometry()));

        type(edit, u"typed"_qs);
        c.finish(edit);
        EXPECT_EQ(owner.ended, (std::vector<EndedEdit>{{kListId, 1, 2, c.reported}}));
        // The list keeps its text: the owner decides what to store.
        EXPECT_EQ(list->ItemText(1, 2), u"start"_qs);
        EXPECT_TRUE(testsupport::processEventsUntil([edit] { return !edit->isVisible(); }));
    }
}

TEST_F(EditableList, ReadOnlyColumnAndMissedClicksOpenNothing)
{
    doubleClick(1, 0);
    EXPECT_TRUE(InPlaceEditList::inPlaceEdit() == nullptr ||
                !InPlaceEditList::inPlaceEdit()->isEditing());

    // Below the last row the click is dropped: the selection stays as it was.
    list->setCurrentItem(list->topLevelItem(1));
    const QRect last = list->visualRect(list->model()->index(2, 1));
    clickAt({last.center().x(), last.bottom() + 30});
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());

    list->SetEditLabels(false);
    doubleClick(1, 2);
    click(1, 1);
    EXPECT_TRUE(InPlaceEditList::inPlaceEdit() == nullptr ||
                !InPlaceEditList::inPlaceEdit()->isEditing());
    EXPECT_TRUE(owner.askedColumns.empty());
    EXPECT_TRUE(owner.ended.empty());
}

// A drop-down cell takes one of its items: a double-click leaves its list open, with no edit box
// to type into.
TEST_F(EditableList, ADoubleClickOnADropDownColumnOpensNoEditBox)
{
    doubleClick(1, 1);
    EXPECT_TRUE(InPlaceEditList::inPlaceEdit() == nullptr ||
                !InPlaceEditList::inPlaceEdit()->isEditing());
    CInCombo* combo = InPlaceEditList::inPlaceCombo();
    ASSERT_TRUE(combo && combo->isEditing());
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), u"Rise up"_qs);
}

TEST_F(EditableList, ClickOnADropDownColumnAsksTheOwnerAndReportsTheChoice)
{
    click(0, 1);
    EXPECT_EQ(owner.askedColumns, std::vector<int>{1});
    CInCombo* combo = InPlaceEditList::inPlaceCombo();
    ASSERT_TRUE(combo && combo->isEditing());
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), u"Wipe"_qs); // the item the cell's text begins
    const int cellHeight = list->visualRect(list->model()->index(0, 1)).height();
    EXPECT_EQ(combo->droppedHeight(), 4 * cellHeight);

    key(combo, Qt::Key_Up);
    key(combo, Qt::Key_Return);
    EXPECT_EQ(owner.ended, (std::vector<EndedEdit>{{kListId, 0, 1, u"Rise up"_qs}}));

    // Escape reports the cell's text, whatever was chosen.
    owner.ended.clear();
    click(2, 1);
    ASSERT_TRUE(combo->isEditing());
    EXPECT_EQ(combo->currentIndex(), -1); // "Blinds" begins no item
    key(combo, Qt::Key_Down);
    key(combo, Qt::Key_Escape);
    EXPECT_EQ(owner.ended, (std::vector<EndedEdit>{{kListId, 2, 1, u"Blinds"_qs}}));
}

TEST_F(EditableList, DropDownIsElevenCellsDeepAtMost)
{
    owner.items.clear();
    for (int item = 0; item < 20; ++item)
        owner.items.append(QString::number(item));
    click(0, 1);
    ASSERT_TRUE(InPlaceEditList::inPlaceCombo() && InPlaceEditList::inPlaceCombo()->isEditing());
    const int cellHeight = list->visualRect(list->model()->index(0, 1)).height();
    EXPECT_EQ(InPlaceEditList::inPlaceCombo()->droppedHeight(), 11 * cellHeight);
    EXPECT_EQ(InPlaceEditList::inPlaceCombo()->maxVisibleItems(), 10);
}

TEST_F(EditableList, ShiftOrCtrlClickAndNarrowColumnsOpenNoDropDown)
{
    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
        list->setCurrentItem(list->topLevelItem(0));
        click(1, 1, modifier);
        EXPECT_TRUE(list->topLevelItem(1)->isSelected());
        EXPECT_TRUE(owner.askedColumns.empty());
        EXPECT_TRUE(InPlaceEditList::inPlaceCombo() == nullptr ||
                    !InPlaceEditList::inPlaceCombo()->isEditing());
    }

    list->setColumnWidth(1, 9);
    click(1, 1);
    EXPECT_EQ(owner.askedColumns, std::vector<int>{1});
    EXPECT_TRUE(InPlaceEditList::inPlaceCombo() == nullptr ||
                !InPlaceEditList::inPlaceCombo()->isEditing());
}

TEST_F(EditableList, DigitOnlyColumnDropsLettersButKeepsEditingKeys)
{
    list->SetColumnCharacters(2, u"0123456789"_qs);
    list->topLevelItem(1)->setText(2, {});
    CInEdit* edit = openTypeEdit();
    ASSERT_NE(edit, nullptr);
    type(edit, u"1a2b"_qs);
    EXPECT_EQ(edit->text(), u"12"_qs);
    key(edit, Qt::Key_Backspace, Qt::NoModifier, u"\b"_qs);
    EXPECT_EQ(edit->text(), u"1"_qs);
    QApplication::clipboard()->setText(u"x9"_qs);
    key(edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    EXPECT_EQ(edit->text(), u"1x9"_qs);
    key(edit, Qt::Key_Return);
    EXPECT_EQ(owner.ended, (std::vector<EndedEdit>{{kListId, 1, 2, u"1x9"_qs}}));
}

TEST_F(EditableList, PartlyHiddenCellScrollsIntoViewBeforeItsBoxOpens)
{
    list->setColumnWidth(2, 300);
    QApplication::processEvents();
    ASSERT_GT(list->horizontalScrollBar()->maximum(), 0);
    ASSERT_EQ(list->horizontalScrollBar()->value(), 0);
    CInEdit* edit = openTypeEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_GT(list->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(edit->geometry().left(), list->columnViewportPosition(2));
    EXPECT_LE(edit->geometry().right(), list->viewport()->width() - 2);
}

TEST_F(EditableList, OneEditBoxServesEveryListUntilAListGoes)
{
    CInEdit* first = openTypeEdit();
    key(first, Qt::Key_Return);

    auto other = std::make_unique<InPlaceEditList>(7, &owner);
    other->setGeometry(0, 0, 200, 100);
    other->setHeaderLabels({u"A"_qs, u"B"_qs});
    new QTreeWidgetItem(other.get(), {u"1"_qs, u"text"_qs});
    other->show();
    other->setFocus(Qt::MouseFocusReason);
    const QPoint at = other->visualRect(other->model()->index(0, 1)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, other->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(other->viewport(), &event);
    }
    EXPECT_EQ(InPlaceEditList::inPlaceEdit(), first);
    EXPECT_TRUE(first->isEditing());
    EXPECT_EQ(first->text(), u"text"_qs);
    key(first, Qt::Key_Return);
    EXPECT_EQ(owner.ended.back(), (EndedEdit{7, 0, 1, u"text"_qs}));

    other.reset();
    EXPECT_EQ(InPlaceEditList::inPlaceEdit(), nullptr);
}

} // namespace
