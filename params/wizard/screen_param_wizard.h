#pragma once

// CScreenParamWizard: the screen parameter wizard. The user sets up the hardware of one screen, a
// step per tab: controller model, basic settings (colours, unit board, size, polarities, scan
// mode), the cross shape, advanced options, read-back. The wizard holds its own copy of the
// screen's parameters that every page edits in place; nothing reaches the document before Finish
// or a page's send (ApplyToScreen). Finish writes the copy into the edited screen, or makes a new
// screen of it, and has the program show it again.
//
// The pages are children of the wizard; one is visible at a time, or none at a step the screen
// does not have. Which page a step shows, and the tab titles, follow wizard_plan.h; the module
// page sets the titles. The wizard reaches the program only through its ParamsHost.

#include "model/project/screen_info.h"
#include "params/hardware_files/unit_board_info.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/wizard_plan.h"
#include "platform/threads/window_message.h"

#include <QDialog>

#include <array>
#include <vector>

class CAdvancedPage;
class CCrossPage;
class CSmartBasicPage;
class CBasicPage;
class CModulePage;
class CSmartSettingsPage;
class ParamsHost;
class QStackedWidget;
class QTabBar;

class CScreenParamWizard : public QDialog, public MessageWindow, public ParamWizardAccess
{
public:
    // `screenIndex` -1 makes a new screen of `screenType` (0 normal, 1 cross-shaped); otherwise
    // the wizard edits that screen of the host's document and `screenType` is not used.
    CScreenParamWizard(ParamsHost& host, int screenIndex, int screenType,
                       QWidget* parent = nullptr);
    ~CScreenParamWizard() override;

    QDialog& wizardWindow() override { return *this; }

    ParamsHost& host() const override { return m_host; }
    ScreenInfo& params() override { return m_params; }
    int screenIndex() const { return m_screenIndex; }
    // The screen type asked for a new screen; -1 when the wizard edits an existing one.
    int newScreenType() const { return m_newScreenType; }
    // The built-in unit boards, read when the wizard opened.
    const std::vector<UnitBoardInfo>& unitBoards() const override { return m_unitBoards; }

    // Loads every page from the parameters.
    void LoadPages() override;
    // Shows the page of `step` (reloaded from the parameters), or none.
    void ShowStep(int step) override;
    WizardPage shownPage() const { return m_shownPage; }
    // The tab before and after the current one, or a tab chosen by index.
    void OnPrev() override;
    void OnNext() override;
    void SelectStep(int step) override;
    // Sets the tabs' titles; they are rebuilt only when their count differs. True when rebuilt.
    bool SetTabTitles(const QStringList& titleKeys) override;
    int tabCount() const override;
    QStringList tabTexts() const;

    // Finish: the last configuration is kept, the medium and controller fitted to the model, then
    // the screen made or changed and the wizard closed with OK. False, leaving the wizard open,
    // when the host has no document or the edited screen is gone.
    bool Finish() override;
    // Copies the parameters into the edited screen; nothing for a new screen.
    void ApplyToScreen() override;

    CModulePage* modulePage() const { return m_module; }
    CBasicPage* basicPage() const override { return m_basic; }
    CSmartBasicPage* smartBasicPage() const override { return m_smartBasic; }
    CAdvancedPage* advancedPage() const { return m_advanced; }
    CCrossPage* crossPage() const { return m_cross; }
    QSize unitBoardSize() const override;
    void ReloadCrossPage() override;
    CSmartSettingsPage* smartSettingsPage() const { return m_smartSettings; }
    QWidget* page(WizardPage which) const;
    QTabBar* tabBar() const { return m_tabs; }

protected:
    // Enter and Escape do nothing in the wizard: only Finish and the close button end it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The parameters of a new screen, or a copy of the edited screen's; false when the edited
    // screen is gone.
    bool fillParams();
    LRESULT OnScanTypeChosen(WPARAM scanMode, LPARAM);

    ParamsHost& m_host;
    int m_screenIndex;
    int m_newScreenType;
    ScreenInfo m_params;
    std::vector<UnitBoardInfo> m_unitBoards;
    QTabBar* m_tabs = nullptr;
    QStringList m_titleKeys;
    // Set while the wizard itself changes the tabs: no step is shown for that.
    bool m_changingTabs = false;
    QStackedWidget* m_pages = nullptr;
    CModulePage* m_module = nullptr;
    CBasicPage* m_basic = nullptr;
    CSmartBasicPage* m_smartBasic = nullptr;
    CAdvancedPage* m_advanced = nullptr;
    CCrossPage* m_cross = nullptr;
    CSmartSettingsPage* m_smartSettings = nullptr;
    // Indexed by WizardPage; the None entry is an empty page.
    std::array<QWidget*, int(WizardPage::None) + 1> m_pageOf{};
    WizardPage m_shownPage = WizardPage::Module;
};
