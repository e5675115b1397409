#pragma once

// ParamWizardAccess: what the pages of the screen parameter wizard, its buttons and its send reach
// of the wizard: the host, the parameters being edited, the built-in unit boards, the steps and
// tabs, Finish, and the pages that another page refreshes. The wizard implements it; a page never
// sees the rest of it.

#include <QSize>
#include <QStringList>

#include <vector>

class CBasicPage;
class CSmartBasicPage;
class ParamsHost;
class QDialog;
struct ScreenInfo;
struct UnitBoardInfo;

class ParamWizardAccess
{
public:
    virtual ~ParamWizardAccess() = default;

    // The wizard's window: the pages' parent.
    virtual QDialog& wizardWindow() = 0;
    virtual ParamsHost& host() const = 0;
    virtual ScreenInfo& params() = 0;
    virtual const std::vector<UnitBoardInfo>& unitBoards() const = 0;

    virtual void LoadPages() = 0;
    virtual void ShowStep(int step) = 0;
    virtual void OnPrev() = 0;
    virtual void OnNext() = 0;
    virtual void SelectStep(int step) = 0;
    virtual bool SetTabTitles(const QStringList& titleKeys) = 0;
    virtual int tabCount() const = 0;
    virtual bool Finish() = 0;
    virtual void ApplyToScreen() = 0;

    virtual CBasicPage* basicPage() const = 0;
    virtual CSmartBasicPage* smartBasicPage() const = 0;
    // The unit board of the model's basic page (the Smart basic page's for a Smart model).
    virtual QSize unitBoardSize() const = 0;
    // The cross page, when the wizard has one, shows the parameters again.
    virtual void ReloadCrossPage() = 0;
};
