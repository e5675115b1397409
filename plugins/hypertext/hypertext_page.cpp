#include "plugins/hypertext/hypertext_page.h"

#include "controls/user_prompts.h"
#include "platform/app_folders.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/common/effect_picker.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/common/speed_list.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/drop_down_width.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::int32_t& thresholdOf(HyperTextItemParams& params, int channel)
{
    std::int32_t* fields[] = {&params.scanValueR, &params.scanValueG, &params.scanValueB};
    return *fields[channel];
}

void uncheckAll(std::initializer_list<QRadioButton*> radios)
{
    for (QRadioButton* radio : radios) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

using namespace hypertext;

} // namespace

HypertextPage::HypertextPage(QWidget* parent, QWidget* notify, const EditorFunctions* library)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::PassOn)
    , m_library(library)
{
    createControls();
    // A refused position is shown again; the canvas redraws after every Enter all the same.
    m_keys.emplace(
        this,
        QList<const QLineEdit*>{m_rect.pointX(), m_rect.pointY(), m_rect.areaW(), m_rect.areaH()},
        [this](QLineEdit* field) {
            if (!OnPositionCommitted(field))
                this->notify(WM_EDITOR_RECTCHANGED);
        });
    onMessage(kEditorLanguageMessage, &HypertextPage::OnLanguageChanged);
    onMessage(WM_EDITOR_NOTIFY, &HypertextPage::OnEditorNotify);
    onMessage(WM_EFFECT_CHOSEN, &HypertextPage::OnEffectChosen);
}

// ---- Showing the record ----------------------------------------------------------------------

void HypertextPage::applyTexts()
{
    const LanguageTexts& texts = *m_display->pLanguageTable;
    applyRectangleTexts(texts);
    m_rect.setLanguageTexts(&texts);
    m_effects.dwell->setLanguageTexts(&texts);
    m_effects.applyTexts(texts);
    m_moreLabel->setText(texts.GetText(u"MoreSettings"));
    m_pageGroup->setTitle(texts.GetText(u"FileList"));
    m_addButton->setText(texts.GetText(u"Add"));
    m_deleteButton->setText(texts.GetText(u"delete"));
    m_upButton->setText(texts.GetText(u"MoveUp"));
    m_downButton->setText(texts.GetText(u"MoveDown"));
    m_filterGroup->setTitle(texts.GetText(u"ColorFilter"));
    const char16_t* addKeys[] = {u"NewHypertext", u"AddHypertext", u"AddPicture"};
    const QList<QAction*> actions = m_addMenu->actions();
    for (int i = 0; i < 3; ++i)
        actions.at(i)->setText(texts.GetText(addKeys[i]));
    m_effects.fillSpeedLists(texts);
}

void HypertextPage::fillPageList()
{
    const QSignalBlocker quiet(m_pageList);
    m_pageList->clear();
    for (const QString& name : PageNames(*m_params))
        appendPageRow(name);
    m_pageList->setCurrentRow(m_selection.shownPage);
}

// The row shows the file name; the whole path is its tool tip and what the page is stored with.
void HypertextPage::appendPageRow(const QString& name)
{
    auto* item = new QListWidgetItem(PageListText(name), m_pageList);
    item->setToolTip(name);
    item->setData(Qt::UserRole, name);
}

void HypertextPage::FillControls()
{
    if (m_params == nullptr || m_display == nullptr || m_context == nullptr ||
        m_display->pLanguageTable == nullptr)
        return;
    const bool wasLoading = m_filling;
    m_filling = true;
    applyTexts();
    m_rect.show(m_params->rect);
    m_effects.fillEffectLists(*m_display->pLanguageTable);
    for (QComboBox* list : {m_effects.displayList, m_effects.clearList})
        item_frame::WidenDropDown(list);
    uncheckAll({m_effects.leftRadio, m_effects.rightRadio, m_effects.upRadio});
    const int current = m_params->SelectItem;
    m_selection.shownPage = current >= 0 && current < m_params->ItemCount ? current : -1;
    fillPageList();
    if (m_selection.shownPage >= 0)
        showPage(ShownControls(m_params->pages[m_selection.shownPage]));
    m_borderCheck->setChecked(m_params->border.BorderType != 0);
    m_borderButton->setEnabled(m_params->border.BorderType != 0);
    for (int channel = 0; channel < 3; ++channel) {
        const QSignalBlocker quiet(m_thresholds[std::size_t(channel)]);
        m_thresholds[std::size_t(channel)]->setValue(thresholdOf(*m_params, channel));
    }
    m_filling = wasLoading;
}

void HypertextPage::showPage(const PageControls& page)
{
    m_effects.speedList->setCurrentIndex(SpeedEntryIndex(page.speed));
    m_effects.continuousSpeedList->setCurrentIndex(SpeedEntryIndex(page.speed));
    m_effects.clearSpeedList->setCurrentIndex(SpeedEntryIndex(page.clearSpeed));
    m_effects.dwell->setText(QString::number(page.dwell));
    showEffects(page.displayEffect, page.clearEffect);
    offerColourFilter(OffersColourFilter(page.path));
}

void HypertextPage::showEffects(int display, int clear)
{
    m_effects.displayCode = display;
    m_effects.clearCode = clear;
    const bool continuous = IsContinuousEffect(display);
    m_effects.continuousCheck->setChecked(continuous);
    m_effects.endToEnd->setEnabled(AllowsEndToEnd(display));
    if (!AllowsEndToEnd(display))
        m_effects.endToEnd->setChecked(false);
    if (continuous) {
        const MoveDirection direction = DirectionOf(display);
        (direction == MoveDirection::Left    ? m_effects.leftRadio
         : direction == MoveDirection::Right ? m_effects.rightRadio
                                             : m_effects.upRadio)
            ->setChecked(true);
    } else {
        m_effects.displayList->setCurrentIndex(m_effects.displayEffects.indexOf(display));
    }
    m_effects.clearList->setCurrentIndex(m_effects.clearEffects.indexOf(clear));
    m_effects.clearList->setEnabled(!continuous);
    m_effects.clearSpeedList->setEnabled(!continuous);
    m_effects.updateCheckBoxes();
    m_effects.showContinuous(continuous);
}

void HypertextPage::offerColourFilter(bool offer)
{
    m_moreCheck->setEnabled(offer);
    m_moreLabel->setEnabled(offer);
    m_moreCheck->setChecked(offer);
    m_filterGroup->setVisible(offer);
}

PageControls HypertextPage::shownControls() const
{
    PageControls controls;
    const QListWidgetItem* item = m_pageList->item(m_selection.shownPage);
    controls.path = item != nullptr ? item->data(Qt::UserRole).toString() : QString();
    controls.speed = SpeedOfText(m_effects.speedList->currentText());
    controls.clearSpeed = SpeedOfText(m_effects.clearSpeedList->currentText());
    controls.dwell = DwellOfText(m_effects.dwell->text());
    controls.displayEffect = m_effects.displayCode;
    controls.clearEffect = m_effects.clearCode;
    return controls;
}

void HypertextPage::storeShownPage()
{
    if (m_params == nullptr || m_filling || m_selection.shownPage < 0 ||
        m_selection.shownPage >= m_params->ItemCount)
        return;
    StoreControls(shownControls(), m_params->pages[m_selection.shownPage]);
}

AreaBounds HypertextPage::bounds() const
{
    return BoundsOf(*m_params, *m_display, *m_context);
}

// ---- Binding ---------------------------------------------------------------------------------

void HypertextPage::LoadItem(HyperTextItemParams* params, RegionDisplayInfo* display,
                             RegionContext* context, int show)
{
    m_filling = true;
    // The border words of the area bound before are no longer this editor's.
    bind(params, display, context);
    m_selection = {params, -1};
    if (params == nullptr || display == nullptr || context == nullptr) {
        m_params = nullptr;
        m_selection = {};
        m_filling = false;
        return;
    }
    setPromptTexts(display->pLanguageTable);
    FillControls();
    HypertextRenderContext& render = renderContext();
    if (m_library != nullptr && m_library->LoadEditor != nullptr)
        m_library->LoadEditor(nullptr, &render.layout, show);
    bindBorder();
    if (params->ItemCount == 0) {
        const QString path = CreateNextPageFile(PageNames(*params));
        if (!path.isEmpty())
            addPage(path, false, true);
    }
    m_filling = false;
}

int HypertextPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    storeShownPage();
    m_params->border.BorderType = m_borderCheck->isChecked() ? 1 : 0;
    m_borderBinding.store();
    m_borderBinding.copyBack();
    return 0;
}

// ---- Pages -----------------------------------------------------------------------------------

hypertext::HypertextRenderContext& HypertextPage::renderContext()
{
    m_render.params = m_params;
    m_render.display = m_display;
    m_render.library = m_library;
    m_render.languageName = m_languageName;
    UpdatePageLayout(m_render.layout, *m_params, *m_display);
    return m_render;
}

void HypertextPage::openPage(int index, bool openInEditor, bool fromEditor)
{
    const OpenedPage opened = OpenPage(renderContext(), index, openInEditor, fromEditor);
    if (index == m_selection.shownPage)
        offerColourFilter(opened.picture);
    if (opened.droppedFrames > 0)
        m_prompts->Tell(this, QStringLiteral("HypertextFramesDropped"),
                        QString::number(opened.droppedFrames));
    if (opened.readFault != FileReadFault::None)
        m_prompts->Tell(this, fileReadFaultKey(opened.readFault), m_params->pages[index].FileName);
}

void HypertextPage::addPage(const QString& path, bool openInEditor, bool fromEditor)
{
    const AddResult result = AddPage(m_selection, shownControls(), path);
    if (!result.added) {
        m_prompts->Tell(this, result.refusalKey);
        return;
    }
    const bool wasLoading = m_filling;
    m_filling = true;
    {
        const QSignalBlocker quiet(m_pageList);
        appendPageRow(path);
        m_pageList->setCurrentRow(m_selection.shownPage);
    }
    showPage(*result.added);
    m_filling = wasLoading;
    openPage(m_selection.shownPage, openInEditor, fromEditor);
    notify(WM_EDITOR_NOTIFY);
}

void HypertextPage::AddNewRichTextPage()
{
    if (m_params == nullptr)
        return;
    // A full list refuses the page before its file is written.
    if (!HasRoomForPage(*m_params)) {
        m_prompts->Tell(this, QString::fromUtf16(kPageLimitKey));
        return;
    }
    const QString path = CreateNextPageFile(PageNames(*m_params));
    if (path.isEmpty()) {
        m_prompts->Tell(this, QString::fromUtf16(kPageNotCreatedKey), GetHypertextDirectory());
        return;
    }
    addPage(path, true, true);
}

void HypertextPage::AddRichTextPage()
{
    if (m_params == nullptr)
        return;
    const QString path =
        m_prompts->ChooseFileToOpen(this, GetHypertextDirectory(), QStringLiteral("*.hf"));
    if (!path.isEmpty())
        addPage(path, false, false);
}

void HypertextPage::AddPicture()
{
    if (m_params == nullptr)
        return;
    const QString path = m_prompts->ChooseFileToOpen(
        this, GetProjectDirectory(), QStringLiteral("*.jpg *.jpeg *.gif *.png *.bmp *.tif"));
    if (!path.isEmpty())
        addPage(path, true, true);
}

void HypertextPage::OnAddButton()
{
    if (m_params == nullptr)
        return;
    m_addMenu->popup(m_addButton->mapToGlobal(QPoint(m_addButton->width(), 0)));
}

void HypertextPage::OnPageSelected(int row)
{
    if (m_params == nullptr || m_filling || row == m_selection.shownPage)
        return;
    const std::optional<PageControls> page = SelectPage(m_selection, shownControls(), row);
    if (!page)
        return;
    m_filling = true;
    showPage(*page);
    m_filling = false;
    notify(WM_EDITOR_NOTIFY);
}

void HypertextPage::OnPageActivated(int row)
{
    if (m_params == nullptr || row < 0 || row >= m_params->ItemCount)
        return;
    storeShownPage();
    const QString path = PageFilePath(m_params->pages[row].FileName);
    if (!QFileInfo::exists(path)) {
        m_prompts->Tell(this, QStringLiteral("InvalidatePath"), path);
        return;
    }
    if (PageKindOf(path) == kRichTextPage) {
        openPage(row, true, false);
        // The page editor wrote the confirmed text into the page and its frames.
        notify(WM_EDITOR_NOTIFY);
    }
}

void HypertextPage::OnDeletePage()
{
    if (m_params == nullptr || !RemovePage(*m_params, m_selection.shownPage))
        return;
    m_selection.shownPage = m_params->ItemCount > 0 ? m_params->SelectItem : -1;
    m_filling = true;
    fillPageList();
    if (m_selection.shownPage >= 0)
        showPage(ShownControls(m_params->pages[m_selection.shownPage]));
    m_filling = false;
    notify(WM_EDITOR_NOTIFY);
}

void HypertextPage::OnMovePage(int step)
{
    if (m_params == nullptr)
        return;
    const int from = m_selection.shownPage;
    storeShownPage();
    if (!SwapPages(*m_params, from, from + step))
        return;
    m_selection.shownPage = from + step;
    m_filling = true;
    fillPageList();
    showPage(ShownControls(m_params->pages[m_selection.shownPage]));
    m_filling = false;
    notify(WM_EDITOR_NOTIFY);
}

// ---- User input ------------------------------------------------------------------------------

bool HypertextPage::OnPositionCommitted(QLineEdit* edit)
{
    if (m_params == nullptr || m_filling)
        return false;
    bool number = false;
    const int value = edit->text().toInt(&number);
    ItemRect& rect = m_params->rect;
    const AreaBounds limits = bounds();
    bool taken = false;
    if (number) {
        taken = edit == m_rect.pointX()   ? ChangeX(rect, value, limits)
                : edit == m_rect.pointY() ? ChangeY(rect, value, limits)
                : edit == m_rect.areaW()  ? ChangeWidth(rect, value, limits)
                                          : ChangeHeight(rect, value, limits);
    }
    m_rect.show(rect);
    if (taken) {
        m_borderBinding.reload(rect.AreaW, rect.AreaH);
        notify(WM_EDITOR_RECTCHANGED);
    }
    return taken;
}

void HypertextPage::OnBorderChecked(bool on)
{
    if (m_params == nullptr)
        return;
    m_borderButton->setEnabled(on);
    SwitchBorder(m_borderBinding, on, m_params->rect.AreaW, m_params->rect.AreaH);
    ItemRect& rect = m_params->rect;
    if (!FitAreaToBorder(rect, bounds())) {
        // Not even the smallest area fits inside a border here.
        m_borderBinding.setEnabled(false);
        m_borderCheck->setChecked(false);
        m_borderButton->setEnabled(false);
    }
    m_rect.show(rect);
    m_borderBinding.reload(rect.AreaW, rect.AreaH);
    showBorderPicture();
    notify(WM_EDITOR_RECTCHANGED);
    notify(WM_ITEM_CHANGED);
}

void HypertextPage::OnBorderButton()
{
    if (m_display != nullptr)
        m_borderBinding.togglePopup(m_borderButton, m_display->m_ScreenType != 0);
}

void HypertextPage::OnContinuousChecked(bool on)
{
    if (on) {
        const MoveDirection direction = m_effects.leftRadio->isChecked()    ? MoveDirection::Left
                                        : m_effects.rightRadio->isChecked() ? MoveDirection::Right
                                                                            : MoveDirection::Up;
        m_effects.continuousSpeedList->setCurrentIndex(m_effects.speedList->currentIndex());
        showEffects(ContinuousEffectOf(direction), m_effects.clearCode);
    } else {
        // Back to the effect the display list shows, and the page's own clear effect.
        const bool page = m_params != nullptr && m_selection.shownPage >= 0;
        showEffects(m_effects.listedDisplayCode(),
                    page ? m_params->pages[m_selection.shownPage].clearEffect
                         : m_effects.clearCode);
    }
    if (!m_filling)
        postMessage(this, WM_EFFECT_CHOSEN, 0);
}

void HypertextPage::OnContinuousDirection(MoveDirection direction)
{
    showEffects(ContinuousEffectOf(direction), m_effects.clearCode);
    postMessage(this, WM_EFFECT_CHOSEN, 0);
}

void HypertextPage::OnContinuousSpeed(int index)
{
    m_effects.speedList->setCurrentIndex(index);
    postMessage(this, WM_EFFECT_CHOSEN, 0);
}

void HypertextPage::OnDwellCommitted()
{
    m_effects.dwell->setText(QString::number(DwellOfText(m_effects.dwell->text())));
    storeShownPage();
}

void HypertextPage::OnThresholdMoved(int channel, int value)
{
    if (m_params == nullptr || m_filling)
        return;
    thresholdOf(*m_params, channel) = value;
    notify(WM_ITEM_CHANGED);
}

void HypertextPage::ToggleMoreSettings()
{
    if (!m_moreLabel->isEnabled())
        return;
    const bool show = !m_filterGroup->isVisible();
    m_filterGroup->setVisible(show);
    m_moreCheck->setChecked(show);
}

// ---- Keys ------------------------------------------------------------------------------------

int HypertextPage::PreTranslateMessage(PluginMessage* message)
{
    return m_keys->PreTranslateMessage(message);
}

void HypertextPage::keyPressEvent(QKeyEvent* event)
{
    if (!m_keys->HandleKey(focusWidget(), event))
        QWidget::keyPressEvent(event);
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT HypertextPage::OnRectChanged(WPARAM, LPARAM)
{
    if (m_params != nullptr)
        ShowAreaRectangle(m_rect, m_borderBinding, m_params->rect, m_filling);
    return 0;
}

LRESULT HypertextPage::OnLanguageChanged(const WindowMessage& message)
{
    if (const std::optional<QString> name = item_frame::LanguageNameOf(message))
        m_languageName = *name;
    StoreItem();
    FillControls();
    if (m_borderBinding.editor() != nullptr)
        postMessage(m_borderBinding.editor(), kEditorLanguageMessage);
    return 0;
}

LRESULT HypertextPage::OnEditorNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_notify != nullptr && m_params != nullptr)
        postMessage(m_notify, WM_EDITOR_NOTIFY, wParam, lParam);
    return 0;
}

LRESULT HypertextPage::OnEffectChosen(WPARAM, LPARAM)
{
    if (m_params == nullptr)
        return 0;
    PageControls controls = shownControls();
    const bool clearChoosable = ApplyEffectChosen(controls);
    m_effects.clearList->setEnabled(clearChoosable);
    m_effects.clearSpeedList->setEnabled(clearChoosable);
    m_effects.dwell->setText(QString::number(controls.dwell));
    storeShownPage();
    notify(WM_ITEM_CHANGED);
    return 0;
}
