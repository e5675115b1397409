#include "shell/frame/property_pane.h"

#include "controls/property_panels.h"
#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "plugin-api/item/item_plugin.h"
#include "shell/app/item_plugin_host.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kShowEditor = 1;

} // namespace

CPropertyPane::CPropertyPane(CItemPluginHost& host, CProjectDocument& document,
                             std::function<QString()> languageName, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
    , m_document(document)
    , m_languageName(std::move(languageName))
    , m_scroller(new QScrollArea(this))
    , m_stage(new QWidget)
    , m_stageLayout(new QVBoxLayout(m_stage))
{
    setObjectName(QStringLiteral("PropertyPane"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The stage follows the pane's size down to the minimum of the panel it holds.
    m_scroller->setWidgetResizable(true);
    m_scroller->setWidget(m_stage);
    m_stage->setObjectName(QStringLiteral("PropertyPaneStage"));
    m_stageLayout->setContentsMargins(0, 0, 0, 0);
    m_emptyPage = new QWidget(m_stage);
    m_emptyPage->setObjectName(QStringLiteral("PropertyPaneEmpty"));
    SetPanels(new ScreenPanel(this), new ProgramPanel(this));
    showPanel(m_emptyPage);
}

CPropertyPane::~CPropertyPane() = default;

void CPropertyPane::SetPanels(ScreenPanel* screenPanel, ProgramPanel* programPanel)
{
    const bool showingPanel =
        m_current && (m_current == m_screenPanel || m_current == m_programPanel);
    delete m_screenPanel;
    delete m_programPanel;
    m_screenPanel = screenPanel;
    m_programPanel = programPanel;
    for (QWidget* panel :
         {static_cast<QWidget*>(m_screenPanel), static_cast<QWidget*>(m_programPanel)}) {
        panel->setParent(m_stage);
        panel->resize(m_scroller->viewport()->size());
        panel->hide();
    }
    // The replaced panel was the one shown: the pane shows the empty page until the next
    // selection.
    if (showingPanel)
        showPanel(m_emptyPage);
}

void CPropertyPane::CreatePluginEditors()
{
    m_host.CreateAllEditorWindows(m_stage, m_canvas);
}

CRegion* CPropertyPane::areaOf(ItemIndex selection) const
{
    return m_document.GetArea(selection.screen, selection.program, selection.area);
}

bool CPropertyPane::areaPanel(ItemIndex selection, QWidget*& panel) const
{
    CRegion* area = areaOf(selection);
    if (!area || !m_canvas)
        return false;
    panel = m_host.GetEditorWindow(area->pluginType());
    return true;
}

void CPropertyPane::ShowEditorForSelection(ItemIndex selection)
{
    // The program panel lets go of its program as soon as another kind of object is shown: that
    // program may be deleted next.
    if (selection.GetLevel() != 1)
        m_programPanel->SetProgram(nullptr, 0);
    LoadRegionIntoEditor(selection);
    QWidget* panel = nullptr;
    switch (selection.GetLevel()) {
    case -1:
        panel = m_emptyPage;
        break;
    case 0:
        panel = m_screenPanel;
        m_screenPanel->ShowScreenInfo(m_document.GetScreen(selection.screen));
        break;
    case 1:
        panel = m_programPanel;
        break;
    default:
        if (!areaPanel(selection, panel))
            return;
        break;
    }
    // Another object's panel starts at its top left, not where the one before was scrolled to;
    // the same object shown again keeps its place.
    const bool another = panel != m_current || selection != m_shownSelection;
    showPanel(panel);
    m_shownSelection = selection;
    if (another)
        scrollToTopLeft();
}

void CPropertyPane::scrollToTopLeft()
{
    m_scroller->horizontalScrollBar()->setValue(0);
    m_scroller->verticalScrollBar()->setValue(0);
}

void CPropertyPane::showPanel(QWidget* panel)
{
    if (m_current && m_current != panel) {
        m_stageLayout->removeWidget(m_current);
        m_current->hide();
    }
    if (panel) {
        if (m_stageLayout->indexOf(panel) < 0)
            m_stageLayout->addWidget(panel);
        panel->show();
        // Laid out now rather than with the next events: the panel fills the stage at once.
        m_stageLayout->activate();
    }
    m_current = panel;
}

void CPropertyPane::LoadRegionIntoEditor(ItemIndex selection)
{
    if (selection.GetLevel() == 1) {
        // Unbound when the program is gone, so that the panel never writes into a deleted one.
        CProgram* program = m_document.GetProgram(selection.screen, selection.program);
        m_programPanel->SetProgram(program, program ? program->screen()->color : 0);
        return;
    }
    // An editor made without the canvas would never tell it of a change.
    if (selection.GetLevel() != 2 || !m_canvas)
        return;
    CRegion* area = areaOf(selection);
    if (!area || !area->GetPluginTable())
        return;
    m_host.CreateEditorWindow(m_stage, m_canvas, area->pluginType());
    area->BindToEditor(kShowEditor);
}

void CPropertyPane::StoreEditorIntoRegion(ItemIndex selection)
{
    if (selection.GetLevel() == 1) {
        if (m_document.GetProgram(selection.screen, selection.program))
            m_programPanel->SaveToProgram();
        return;
    }
    if (selection.GetLevel() != 2)
        return;
    CRegion* area = areaOf(selection);
    if (ItemPluginFunctions* table = area ? area->GetPluginTable() : nullptr)
        table->StoreItem();
}

void CPropertyPane::OnLanguageChanged(ItemIndex selection)
{
    m_screenPanel->UpdateLanguageTexts();
    m_programPanel->UpdateLanguageTexts();
    m_host.PostToVisibleWindows(m_languageName ? m_languageName() : QString());
    m_screenPanel->ShowScreenInfo(selection.screen < 0 ? nullptr
                                                       : m_document.GetScreen(selection.screen));
}

void CPropertyPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroller->setGeometry(rect());
    // Hidden panels take the size too, so a panel shown later already fills the pane.
    const QSize visible = m_scroller->viewport()->size();
    for (QWidget* panel : {m_emptyPage, static_cast<QWidget*>(m_screenPanel),
                           static_cast<QWidget*>(m_programPanel)}) {
        if (panel && panel != m_current)
            panel->resize(visible);
    }
}
