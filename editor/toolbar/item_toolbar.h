#pragma once

// CItemToolbar: the item toolbar, the strip of large picture buttons across the top of the main
// window. With it the user adds programs and areas of every kind to the screen selected in the
// program tree, sends that screen to its controller, sets the controller's clock, exports the
// screen to a USB disk and starts the preview.
//
// The buttons, their menus and the rules that place and enable them are toolbar_buttons.h; what
// the program and area buttons do is item_adding.h, what send, export and preview prepare is
// toolbar_data.h; this window shows the buttons, paints its background for the application look
// and runs the commands. It reaches the program tree (the selection, the document, the prompts)
// directly and the main window only through ItemToolbarHost. The tree and the host belong to the
// main frame; the toolbar owns its buttons, their menus, the preview records it fills and the
// preview controller (preview_controller.h), to which it hands the frames that the preview's
// threads post to it.
//
// Labels: when the laid-out strip passes the right edge of the desktop, every label turns into a
// single blank and becomes the button's tooltip; the blank labels stay until the next relabelling
// (a resize only lays the buttons out again).
//
// A button or menu item that adds a kind of area whose plug-in is not installed (as the project
// model's plug-in host says when the toolbar is made) stays disabled, its tooltip saying why.

#include "editor/preview/preview_frame.h"
#include "editor/toolbar/item_adding.h"
#include "editor/toolbar/toolbar_buttons.h"
#include "platform/threads/window_message.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CProgramTree;
class ItemToolbarHost;
class OverlayButton;
class PreviewController;
class QMenu;

class CItemToolbar : public QWidget, public MessageWindow
{
public:
    CItemToolbar(CProgramTree& tree, ItemToolbarHost& host, QWidget* parent = nullptr);
    ~CItemToolbar() override;

    // --- The strip ---

    // Every label and menu item from the language table (full labels again, no tooltips), then
    // the buttons sized to their content. The caller lays them out.
    void UpdateLanguageTexts();
    void SizeButtonsToContent();
    void LayoutButtons();
    // Enables the buttons for the tree level of the selection (ButtonStatesForLevel). Export and
    // preview also need the main window's export dialog and program view, an area button its
    // plug-in. While a preview runs every button is off, whatever the level: the preview window
    // is modal and has its own Stop button.
    void UpdateButtonState(int level);
    // A program ticked for sending was selected: it can be sent.
    void EnableSendButton();
    // The selected screen is cross-shaped: the program menu button takes the program button's
    // place. The labels may take their full width again.
    void SetCrossScreenMode(bool on);
    // The application look (205..219) that chooses the background.
    void SetApplicationLook(unsigned look);

    // --- Commands ---

    void AddProgram(int crossGlobal);
    void AddArea(int kind);
    // The temperature menu's item `item`: the wiring tips of its sensor, then, after OK, its
    // area. Another item does nothing.
    void OnTemperatureMenu(int item);
    // Stores the selected area's editor, syncs the ticks and sends the screen (operation 5).
    void OnSend();
    // Sets the controller's clock (operation 1), silently, without storing or syncing.
    void OnAdjustTime();
    // The export's checks, the selected area's editor stored, then the main window's dialog.
    void OnExport();
    // Starts the preview of the selection (PreviewController).
    void OnPreview();
    // The preview records of the selected program, or of the selected screen's ticked programs,
    // made anew; false, with the reason told, when there is nothing to preview.
    bool BuildProgramPreview();
    bool BuildScreenPreview();
    // Forgets the preview records: they point into the document's programs and areas, which the
    // next change of selection (a deletion, a closed file) may take away. A running preview keeps
    // its own share of them.
    void ClearPreviews();

    // What the wiring tips answer: true for OK. By default the tips window runs modally.
    using TipsRunner = std::function<bool(const SensorTips&)>;
    void SetTipsRunner(TipsRunner runner) { m_runTips = std::move(runner); }

    // --- State ---

    // The button of that id; null for another id.
    OverlayButton* button(int id) const;
    // The menu of a menu button; null for a plain button.
    QMenu* menu(int id) const;
    bool compactLabels() const { return m_compactLabels; }
    bool crossScreenMode() const { return m_crossScreenMode; }
    // Null until a program preview is built.
    const std::shared_ptr<PreviewFrame>& programPreview() const { return m_programPreview; }
    const std::vector<std::shared_ptr<PreviewFrame>>& screenPreviews() const
    {
        return m_screenPreviews;
    }
    PreviewController& preview() const { return *m_preview; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createButtons();
    QMenu* createMenu(const ToolbarButton& row);
    void runCommand(const ToolbarCommand& command);
    void onMenuItem(const ToolbarMenuItem& item);
    void UseCompactLabels();
    QSize contentSize(const OverlayButton& button) const;
    static QString withoutPluginText();

    CProgramTree& m_tree;
    ItemToolbarHost& m_host;
    std::map<int, OverlayButton*> m_buttons;
    std::map<int, QMenu*> m_menus;
    TipsRunner m_runTips;
    EntriesWithoutPlugin m_withoutPlugin;
    unsigned m_look = 0;
    bool m_compactLabels = false;
    bool m_crossScreenMode = false;
    std::shared_ptr<PreviewFrame> m_programPreview;
    std::vector<std::shared_ptr<PreviewFrame>> m_screenPreviews;
    std::unique_ptr<PreviewController> m_preview;
};
