#include "plugins/common/effect_picker.h"

#include "model/settings/language_table.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class Texts : public LanguageTexts
{
public:
    explicit Texts(QList<LanguageTextEntry> entries) { m_entries = std::move(entries); }
};

// The editor that owns the picker: keeps the chosen effect and notes each notice with the code it
// held when the notice arrived.
class Owner : public QWidget, public MessageWindow
{
public:
    Owner()
        : MessageWindow(this)
    {
        onMessage(WM_EFFECT_CHOSEN, [this](const WindowMessage& message) -> LRESULT {
            notices.append({message.wParam, code});
            return 0;
        });
    }

    struct Notice
    {
        WPARAM wParam;
        int code;
        bool operator==(const Notice&) const = default;
    };
    QString name;
    int code = -2;
    QList<Notice> notices;
};

// Every clear code and heading named "<id>!", but code 5 has no name; a display name and a second
// "ClearEffects" entry for code 3 that the picker must not take.
Texts clearTexts()
{
    QList<LanguageTextEntry> entries{{u"DisplayEffects"_qs, u"3"_qs, u"display 3"_qs}};
    for (const char* heading : {"Effect Move", "Effect Cover", "Effect OpenAndClose",
                                "Effect FanShaped", "Effect PageTurning", "Effect Roll"})
        entries.append({u"ClearEffects"_qs, QString::fromLatin1(heading),
                        QString::fromLatin1(heading) + u'!'});
    for (int code = 0; code <= 201; ++code) {
        if (code != 5 && (code <= 27 || code >= 200))
            entries.append(
                {u"ClearEffects"_qs, QString::number(code), QString::number(code) + u'!'});
    }
    entries.append({u"ClearEffects"_qs, u"3"_qs, u"second 3"_qs});
    return Texts(entries);
}

// "code" for an item, "[heading text] child, child ..." for a heading.
QStringList treeShape(const QTreeWidget& tree)
{
    QStringList shape;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree.topLevelItem(i);
        const int code = item->data(0, Qt::UserRole).toInt();
        if (code != CDialogEffect::kHeadingCode) {
            shape << QString::number(code);
            continue;
        }
        QStringList children;
        for (int c = 0; c < item->childCount(); ++c)
            children << QString::number(item->child(c)->data(0, Qt::UserRole).toInt());
        shape << u'[' + item->text(0) + u"] " + children.join(u',');
    }
    return shape;
}

QTreeWidgetItem* findCode(const QTreeWidget& tree, int code)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == code &&
            (code != CDialogEffect::kHeadingCode || (*it)->childCount() > 0))
            return *it;
    }
    return nullptr;
}

// The item is scrolled into view first: how many rows the tree shows depends on the font.
void sendToItem(QTreeWidget& tree, QTreeWidgetItem* item, QEvent::Type type)
{
    tree.scrollToItem(item);
    const QPointF at = tree.visualItemRect(item).center();
    QWidget* viewport = tree.viewport();
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void clickItem(QTreeWidget& tree, QTreeWidgetItem* item)
{
    sendToItem(tree, item, QEvent::MouseButtonPress);
    sendToItem(tree, item, QEvent::MouseButtonRelease);
}

class EffectPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.code = 14;
        picker = new CDialogEffect(&owner, owner.messageHandle(), &owner.name, &owner.code);
        picker->resize(220, 400);
    }

    // Lets the posted notices arrive.
    void settle()
    {
        testsupport::processEventsUntil([] { return false; }, 50);
    }

    Owner owner;
    CDialogEffect* picker = nullptr;
};

TEST_F(EffectPickerTest, BuildsTheClearTreeSelectingTheOwnersCodeAndNotifiesOnlyOnceItIsFull)
{
    EXPECT_FALSE(picker->isVisible());
    picker->BuildClearEffectTree(clearTexts());
    settle();

    const QStringList expected{
        u"200"_qs,
        u"201"_qs,
        u"0"_qs,
        u"[Effect Move!] 1,2,3,4"_qs,
        u"[Effect Cover!] 5,6,7,8,19,20"_qs,
        u"[Effect OpenAndClose!] 9,10,11,12,17,18,26,27"_qs,
        u"[Effect FanShaped!] 13,14"_qs,
        u"[Effect PageTurning!] 15,16"_qs,
        u"[Effect Roll!] 22,23,24,25"_qs,
        u"21"_qs,
    };
    EXPECT_EQ(treeShape(*picker->tree()), expected);
    EXPECT_TRUE(picker->isTreeBuilt());

    // The name of a code the language lacks is empty; the item still carries its code.
    EXPECT_EQ(findCode(*picker->tree(), 5)->text(0), QString());
    // The first clear name of a code counts, never a display name.
    EXPECT_EQ(findCode(*picker->tree(), 3)->text(0), u"3!"_qs);

    // The owner's code is selected (its group open) and its name copied; the fill itself sends
    // no change, only the one notice that the tree is ready.
    QTreeWidgetItem* current = picker->tree()->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->data(0, Qt::UserRole).toInt(), 14);
    EXPECT_TRUE(current->parent()->isExpanded());
    EXPECT_EQ(owner.name, u"14!"_qs);
    EXPECT_EQ(owner.code, 14);
    EXPECT_EQ(owner.notices, (QList<Owner::Notice>{{1, 14}}));

    // Built again for another code: the old items go, and again only the ready notice comes.
    owner.code = 201;
    owner.notices.clear();
    picker->BuildClearEffectTree(clearTexts());
    settle();
    EXPECT_EQ(picker->tree()->topLevelItemCount(), expected.size());
    EXPECT_EQ(owner.name, u"201!"_qs);
    EXPECT_EQ(owner.notices, (QList<Owner::Notice>{{1, 201}}));
}

TEST_F(EffectPickerTest, ClickingAnEffectChoosesItClickingAHeadingChangesNothing)
{
    picker->BuildClearEffectTree(clearTexts());
    picker->show();
    picker->tree()->expandAll();
    settle();
    owner.notices.clear();

    clickItem(*picker->tree(), findCode(*picker->tree(), 22)->parent());
    settle();
    EXPECT_EQ(owner.code, 14);
    EXPECT_EQ(owner.name, u"14!"_qs);
    EXPECT_TRUE(owner.notices.isEmpty());

    clickItem(*picker->tree(), findCode(*picker->tree(), 200));
    settle();
    EXPECT_EQ(owner.code, 200);
    EXPECT_EQ(owner.name, u"200!"_qs);
    EXPECT_EQ(owner.notices, (QList<Owner::Notice>{{0, 200}}));
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(EffectPickerTest, DoubleClickChoosesAndCloses)
{
    picker->BuildClearEffectTree(clearTexts());
    picker->show();
    picker->tree()->expandAll();
    settle();
    owner.notices.clear();

    QTreeWidgetItem* item = findCode(*picker->tree(), 27);
    clickItem(*picker->tree(), item);
    sendToItem(*picker->tree(), item, QEvent::MouseButtonDblClick);
    sendToItem(*picker->tree(), item, QEvent::MouseButtonRelease);
    settle();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(owner.code, 27);
    EXPECT_EQ(owner.name, u"27!"_qs);
    ASSERT_FALSE(owner.notices.isEmpty());
    EXPECT_EQ(owner.notices.last(), (Owner::Notice{0, 27}));
}

TEST_F(EffectPickerTest, HidesOnTheHideMessage)
{
    picker->show();
    ASSERT_TRUE(postMessage(picker->messageHandle(), WM_POPUP_HIDE));
    EXPECT_TRUE(testsupport::processEventsUntil([this] { return !picker->isVisible(); }));
}

TEST(EffectNamesTest, ShippedLanguagesNameEveryEffectTheEditorsOffer)
{
    CLanguageTable table;
    table.ScanLanguageFolder(QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources/language"));
    ASSERT_EQ(table.languages().size(), 2);

    QList<int> displayCodes;
    for (int code = 0; code <= 39; ++code)
        displayCodes << code;
    displayCodes << 200 << 202 << 203 << 204;

    for (const LanguageFileEntry& language : table.languages()) {
        ASSERT_FALSE(table.LoadLanguage(language.name).isEmpty()) << language.path.toStdString();
        const QList<EffectRecord> display = EffectFilter(table, u"DisplayEffects");
        for (int code : displayCodes)
            EXPECT_FALSE(CDialogEffect::FindEffectName(display, QString::number(code)).isEmpty())
                << language.path.toStdString() << " display " << code;

        Owner owner;
        CDialogEffect picker(&owner, owner.messageHandle(), &owner.name, &owner.code);
        picker.BuildClearEffectTree(table);
        int items = 0;
        for (QTreeWidgetItemIterator it(picker.tree()); *it; ++it, ++items)
            EXPECT_FALSE((*it)->text(0).isEmpty())
                << language.path.toStdString() << " clear " << (*it)->data(0, Qt::UserRole).toInt();
        EXPECT_EQ(items, 36) << language.path.toStdString();
    }
}

} // namespace
