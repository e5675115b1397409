#pragma once

// The effect picker: a small popup with one tree of effect names from which the user picks an
// effect. The owner editor keeps the chosen effect's code and name; the picker writes both
// straight into the owner's variables and tells the owner window by posting WM_EFFECT_CHOSEN:
//   wParam 0: the user chose an effect (the owner passes the change on to the host);
//   wParam 1: the tree was filled afresh and shows the owner's code (nothing changed).
// Effect names are the language table's entries with the key "DisplayEffects" or "ClearEffects"
// whose id is the effect code as decimal text; group headings are "ClearEffects" entries whose id
// is the heading key ("Effect Move", ...).
//
// The picker is created hidden as a child window of its owner and goes with it; its button shows
// it, WM_POPUP_HIDE or the program's click watch (kControlNotify) hides it.

#include "platform/threads/window_message.h"
#include "plugin-api/language_texts.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

constexpr MessageId WM_EFFECT_CHOSEN = 0x7E8;
constexpr MessageId WM_POPUP_HIDE = 0x464;

using EffectRecord = LanguageTextEntry;

// The entries of `texts` whose key is `key`, in the language file's order.
QList<EffectRecord> EffectFilter(const LanguageTexts& texts, QStringView key);

class CDialogEffect : public QWidget, public MessageWindow
{
public:
    // The item data of a group heading.
    static constexpr int kHeadingCode = -1;

    // `name` and `code` are the owner's chosen effect, `ownerWindow` receives WM_EFFECT_CHOSEN;
    // all three must outlive the picker.
    CDialogEffect(QWidget* owner, WindowHandle ownerWindow, QString* name, int* code);

    // The text of the first record whose id is `id`; empty when none.
    static QString FindEffectName(const QList<EffectRecord>& records, QStringView id);

    // Fills the tree with the clear effects and their headings, selects the owner's current code
    // and copies its name to the owner, then posts WM_EFFECT_CHOSEN with wParam 1.
    void BuildClearEffectTree(const LanguageTexts& texts);

    QTreeWidget* tree() const { return m_tree; }
    bool isTreeBuilt() const { return m_treeBuilt; }

private:
    void onSelectionChanged(const QTreeWidgetItem* current);
    // Takes the selected effect and closes the picker.
    void onDoubleClicked();
    // Writes the item's code and name to the owner and tells it; false for a heading.
    bool choose(const QTreeWidgetItem* item);
    QTreeWidgetItem* appendItem(QTreeWidgetItem* parent, const QList<EffectRecord>& names,
                                int code);

    QString* m_name = nullptr;
    WindowHandle m_ownerWindow = nullptr;
    bool m_treeBuilt = false;
    int* m_code = nullptr;
    // Set while the tree is filled: its selection changes are not the user's.
    bool m_busy = false;
    QTreeWidget* m_tree = nullptr;
};
