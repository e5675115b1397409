#pragma once

// CScanModePicker: the scan-mode picker the basic page drops below its scan-mode button. It lists
// the scan modes named by the language list "ScanMode", grouped by scan ratio as a two-level tree,
// and tells the window that owns it (the wizard) of each mode the user selects with message
// kScanTypeChosen, wParam = the scan-mode number.
//
// Created hidden as a Qt::Popup with the page as parent; the page shows it (CMenuButton's
// ShowPopup) and the program's click watch (kControlNotify) rolls it up again. At most one group is
// open at a time: opening one closes the others and selects its first mode. Group headings cannot
// be selected, so a heading never passes for a mode.

#include "controls/user_prompts.h"
#include "platform/threads/window_message.h"
#include "plugin-api/language_texts.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPropertyAnimation;
class QTreeWidget;
class QTreeWidgetItem;

// The picker's notice to the wizard: wParam = the chosen scan-mode number, lParam 0.
constexpr MessageId kScanTypeChosen = WM_USER + 101;

struct ScanTreeMode
{
    QString label;
    int scanMode = 0;
};

struct ScanTreeGroup
{
    QString title;
    QList<ScanTreeMode> modes;
};

// The eight groups in the tree's order ("1/16", "1/8", "1/4", `staticTitle`, "1/2", "1/3", "1/5",
// "1/6"), each with the entries of `scanModes` whose id is exactly the decimal text of one of its
// numbers, in the list's order. A number no group collects (61) and a number the list lacks are not
// offered; a group may end up empty.
QList<ScanTreeGroup> BuildScanTree(const QList<LanguageTextEntry>& scanModes,
                                   const QString& staticTitle);

class CScanModePicker : public QWidget, public MessageWindow
{
public:
    // How long rolling up takes after a click outside.
    static constexpr int kRollUp_ms = 200;

    // `prompts` shows the notice of a pick without a selection; it must outlive the picker.
    explicit CScanModePicker(QWidget* page, UserPrompts& prompts = desktopPrompts());

    // Opens the group of the first mode `scanMode` and selects it, without telling the wizard (it
    // already holds that mode). Nothing changes when no group offers the mode.
    void SelectScanType(int scanMode);
    // Fills the tree afresh from the language table (at creation and on a language change).
    void FillTree();

    QTreeWidget* tree() const { return m_tree; }
    // The selected mode; -1 when nothing is selected.
    int selectedScanType() const;

    // The double-click: sends the selected mode to the wizard and hides the picker; without a
    // selection it shows "SelectScan" and stays open.
    void Pick();

private:
    void onGroupExpanded(QTreeWidgetItem* group);
    void onSelectionChanged();
    void collapseGroupsBut(const QTreeWidgetItem* group);
    void notifyOwner(int scanMode);
    // Hides the picker, sliding its lower edge up first.
    void rollUp();

    QTreeWidget* m_tree = nullptr;
    UserPrompts& m_prompts;
    QPointer<QPropertyAnimation> m_rollUp;
    // Set while the program itself selects or expands: those are not the user's choices.
    bool m_quiet = false;
};
