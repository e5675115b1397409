#include "params/wizard/screen_param_wizard.h"

#include "model/project/controller_models.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/pages/advanced_page.h"
#include "params/pages/basic_page.h"
#include "params/pages/cross_page.h"
#include "params/pages/module_page.h"
#include "params/pages/read_back_page.h"
#include "params/pages/smart_basic_page.h"
#include "params/params_host.h"
#include "params/scan_mode/scan_mode_picker.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_settings_page.h"
#include "params/smart/smart_settings_page_rules.h"
#include "params/wizard/wizard_buttons.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

CScreenParamWizard::CScreenParamWizard(ParamsHost& host, int screenIndex, int screenType,
                                       QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_screenIndex(screenIndex)
    , m_newScreenType(screenIndex == -1 ? screenType : -1)
    , m_unitBoards(LoadUnitBoards(host.resourceFolder() + u"/BusFile"))
    , m_tabs(new QTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    setWindowTitle(languageText(u"mScreenSetting"));
    m_tabs->setExpanding(false);
    m_module = new CModulePage(*this);
    m_basic = new CBasicPage(*this);
    m_advanced = new CAdvancedPage(*this);
    m_pageOf[size_t(WizardPage::Module)] = m_module;
    m_pageOf[size_t(WizardPage::Basic)] = m_basic;
    m_pageOf[size_t(WizardPage::Advanced)] = m_advanced;
    m_cross = new CCrossPage(*this);
    m_pageOf[size_t(WizardPage::Cross)] = m_cross;
    m_pageOf[size_t(WizardPage::ReadBack)] = new CReadBackPage(*this);
    m_smartBasic = new CSmartBasicPage(*this);
    m_pageOf[size_t(WizardPage::SmartBasic)] = m_smartBasic;
    m_smartSettings = new CSmartSettingsPage(*this, theSmartSettings(), theFPGAFileList());
    m_pageOf[size_t(WizardPage::SmartSettings)] = m_smartSettings;
    // A step the screen does not have shows an empty page.
    m_pageOf[size_t(WizardPage::None)] = new QWidget(this);
    for (QWidget* page : m_pageOf) {
        UseWizardPageBackground(*page);
        m_pages->addWidget(page);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pages, 1);
    m_pages->setCurrentWidget(m_module);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int step) {
        if (!m_changingTabs && step >= 0 && step < kWizardSteps)
            ShowStep(step);
    });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] {
        setWindowTitle(languageText(u"mScreenSetting"));
        for (int tab = 0; tab < m_tabs->count() && tab < m_titleKeys.size(); ++tab)
            m_tabs->setTabText(tab, TabTitleText(m_titleKeys[tab]));
    });
    onMessage(kScanTypeChosen, &CScreenParamWizard::OnScanTypeChosen);
    if (fillParams()) {
        m_smartSettings->Open();
        LoadPages();
    }
    m_module->setFocus();
}

CScreenParamWizard::~CScreenParamWizard()
{
    // The pages refer to the parameters, which go with this object's members: they go first.
    for (QWidget* page : m_pageOf)
        delete page;
}

bool CScreenParamWizard::fillParams()
{
    if (m_screenIndex == -1) {
        m_params = NewScreenParameters(m_host.lastConfiguration(), m_newScreenType);
        return true;
    }
    CProjectDocument* document = m_host.document();
    const CScreen* screen = document ? document->GetScreen(m_screenIndex) : nullptr;
    if (!screen)
        return false;
    m_params = *screen;
    return true;
}

void CScreenParamWizard::LoadPages()
{
    m_module->Load(m_params.cardType);
    // A Smart model has a basic page of its own.
    if (GetCardTypeEntry(m_params.cardType).smart)
        m_smartBasic->LoadParams();
    else
        m_basic->Load();
    if (m_params.screenType == 1)
        m_cross->LoadParams();
    m_advanced->LoadParams();
}

void CScreenParamWizard::ShowStep(int step)
{
    const WizardPage shown =
        PageOfStep(m_params.screenType, GetCardTypeEntry(m_params.cardType).smart, step);
    switch (shown) {
    case WizardPage::Module:
        m_module->Load(m_params.cardType);
        break;
    case WizardPage::Basic:
        m_basic->Load();
        break;
    case WizardPage::SmartBasic:
        m_smartBasic->LoadParams();
        break;
    case WizardPage::Advanced:
        m_advanced->LoadParams();
        break;
    case WizardPage::SmartSettings:
        m_smartSettings->ShowColorChannels(SmartPackedChannels(theSmartSettings()));
        break;
    default:
        break;
    }
    m_pages->setCurrentWidget(page(shown));
    m_shownPage = shown;
}

void CScreenParamWizard::OnPrev()
{
    SelectStep(m_tabs->currentIndex() - 1);
}

void CScreenParamWizard::OnNext()
{
    SelectStep(m_tabs->currentIndex() + 1);
}

void CScreenParamWizard::SelectStep(int step)
{
    {
        const QScopedValueRollback changing(m_changingTabs, true);
        if (step >= 0 && step < m_tabs->count())
            m_tabs->setCurrentIndex(step);
    }
    ShowStep(m_tabs->currentIndex());
}

bool CScreenParamWizard::SetTabTitles(const QStringList& titleKeys)
{
    if (m_tabs->count() == titleKeys.size())
        return false;
    const QScopedValueRollback changing(m_changingTabs, true);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_titleKeys = titleKeys;
    for (const QString& key : titleKeys)
        m_tabs->addTab(TabTitleText(key));
    return true;
}

int CScreenParamWizard::tabCount() const
{
    return m_tabs->count();
}

QStringList CScreenParamWizard::tabTexts() const
{
    QStringList texts;
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        texts.append(m_tabs->tabText(tab));
    return texts;
}

QWidget* CScreenParamWizard::page(WizardPage which) const
{
    return m_pageOf[size_t(which)];
}

bool CScreenParamWizard::Finish()
{
    m_host.keepLastConfiguration(m_params);
    FinishMediumAndDevice(m_params, m_host.findPortDevice(m_params.cardType));
    CProjectDocument* document = m_host.document();
    if (!document)
        return false;
    if (m_screenIndex == -1) {
        // A Smart model's wizard has talked to the controller its settings chose.
        const std::vector<SmartDeviceEntry> found = m_host.smartDevices();
        const CSmartSettings& smart = theSmartSettings();
        const SmartDeviceEntry* reached =
            GetCardTypeEntry(m_params.cardType).smart
                ? ChosenSmartController(found, smart.deviceId, smart.deviceMedium)
                : nullptr;
        PrepareNewScreen(m_params, m_host.findPortDevice(m_params.cardType), reached);
        m_host.addNewScreen(m_params);
    } else {
        CScreen* screen = document->GetScreen(m_screenIndex);
        if (!screen)
            return false;
        ApplyParamsToScreen(*screen, m_params);
        m_host.screenParametersChanged(m_screenIndex);
    }
    accept();
    return true;
}

void CScreenParamWizard::ApplyToScreen()
{
    CProjectDocument* document = m_screenIndex == -1 ? nullptr : m_host.document();
    if (CScreen* screen = document ? document->GetScreen(m_screenIndex) : nullptr)
        static_cast<ScreenInfo&>(*screen) = m_params;
}

void CScreenParamWizard::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

LRESULT CScreenParamWizard::OnScanTypeChosen(WPARAM scanMode, LPARAM)
{
    m_params.scanMode = int(scanMode);
    m_basic->ShowScanMode();
    return 0;
}

QSize CScreenParamWizard::unitBoardSize() const
{
    if (GetCardTypeEntry(m_params.cardType).smart)
        return {m_smartBasic->unitWidth(), m_smartBasic->unitHeight()};
    return {m_basic->unitWidth(), m_basic->unitHeight()};
}

void CScreenParamWizard::ReloadCrossPage()
{
    if (m_cross)
        m_cross->LoadParams();
}
