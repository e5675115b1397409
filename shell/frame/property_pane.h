#pragma once

// CPropertyPane: the property pane at the bottom of the main frame. It shows the panel of what is
// selected in the program tree: the screen panel for a screen, the program panel for a program,
// and for an area the editor of the item plug-in that serves the area's kind. It owns the two
// panels and an empty page shown before anything is selected; its scrolled stage is the parent
// of the plug-in editors, which the plug-in host owns. It binds the selected area's parameter
// block to its editor (LoadItem) and has the editor or the program panel store their state back.
//
// The panel shown fills the pane but never gets less than its layout's minimum: a pane lower or
// narrower than that scrolls, so that no editor's controls are squeezed over each other.
//
// An area's editor is shown only once the program view has named its canvas (SetCanvas): the
// canvas receives the editors' change messages.

#include "model/project/item_index.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CItemPluginHost;
class CProjectDocument;
class CRegion;
class ProgramPanel;
class QScrollArea;
class QVBoxLayout;
class ScreenPanel;

class CPropertyPane : public QWidget
{
public:
    CPropertyPane(CItemPluginHost& host, CProjectDocument& document,
                  std::function<QString()> languageName, QWidget* parent = nullptr);
    ~CPropertyPane() override;

    // Replaces the empty panels with the program editor's; the pane takes them over.
    void SetPanels(ScreenPanel* screenPanel, ProgramPanel* programPanel);
    // The program view's canvas, which the editors notify; null while there is no view.
    void SetCanvas(QWidget* canvas) { m_canvas = canvas; }
    // Creates every plug-in editor at once, hidden, as children of the pane.
    void CreatePluginEditors();

    // Binds the selection's data to its panel or editor and shows that panel in place of the
    // current one. An area whose plug-in is missing leaves the pane empty.
    void ShowEditorForSelection(ItemIndex selection);
    // A program is bound to the program panel (nothing bound when there is no such program); an
    // area's block to its plug-in editor, shown, once there is a canvas.
    void LoadRegionIntoEditor(ItemIndex selection);
    // An area's editor, or the program panel, writes its state into the selection's record when
    // that record exists.
    void StoreEditorIntoRegion(ItemIndex selection);
    // Relabels the panels, tells the editors the language name and shows the selection's
    // screen again.
    void OnLanguageChanged(ItemIndex selection);

    // The window the pane shows now; null when it shows nothing.
    QWidget* currentPanel() const { return m_current; }
    QWidget* emptyPage() const { return m_emptyPage; }
    ScreenPanel* screenPanel() const { return m_screenPanel; }
    ProgramPanel* programPanel() const { return m_programPanel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The area `selection` names; null for a screen, a program or an area that is gone.
    CRegion* areaOf(ItemIndex selection) const;
    // False when the area cannot be shown (no such area, no canvas yet); else true with the
    // editor of its plug-in in `panel`, null when the plug-in is missing.
    bool areaPanel(ItemIndex selection, QWidget*& panel) const;
    void showPanel(QWidget* panel);
    void scrollToTopLeft();

    CItemPluginHost& m_host;
    CProjectDocument& m_document;
    std::function<QString()> m_languageName;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_stage = nullptr;
    // Holds the panel shown, and only it, so that the stage's minimum is that panel's.
    QVBoxLayout* m_stageLayout = nullptr;
    QWidget* m_emptyPage = nullptr;
    ScreenPanel* m_screenPanel = nullptr;
    ProgramPanel* m_programPanel = nullptr;
    QPointer<QWidget> m_current;
    // What the panel shown stands for.
    ItemIndex m_shownSelection;
    QPointer<QWidget> m_canvas;
};
