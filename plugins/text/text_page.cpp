#include "plugins/text/text_page.h"
#include "plugins/text/stretch_spin_box.h"

#include "plugins/item_frame/editor/clock_editor_fields.h"

#include "controls/lists/colour_combo_box.h"
#include "platform/app_folders.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/plugin_loader.h"
#include "plugins/common/effect_picker.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/ranged_number_edit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

namespace {

// The swatch of a list colour as a screen of `colorType` shows it: the bytes of planes it lacks
// stay dark (blue is black on two colours).
QColor colourOf(std::uint32_t value, int colorType)
{
    const int planes = std::clamp(colorType, 0, 2) + 1;
    const auto channel = [&](int plane) {
        return plane < planes ? int((value >> (8 * plane)) & 0xFF) : 0;
    };
    return QColor(channel(0), channel(1), channel(2));
}

// The drop-down is as wide as the list's longest entry, never narrower than the list itself.
void fitDropDown(QComboBox* list)
{
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    list->view()->setMinimumWidth(std::max(list->width(), widest + scrollBar + 2 + 5));
}

BackgroundFunctions* backgroundLibrary()
{
    static PluginLibrary library;
    if (!library.isLoaded())
        library.load(GetLibraryDirectory(), QLatin1String(kBackgroundLibraryFileName),
                     kBackgroundLibraryEntry);
    return library.functions<BackgroundFunctions>();
}

using namespace text;

using item_frame::ShowNumber;

} // namespace

TextPage::TextPage(QWidget* parent, QWidget* notify, const EditorFunctions* library)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::PassOn)
    , m_library(library)
{
    createControls();
    if (m_library != nullptr && m_library->CreateEditor != nullptr) {
        m_textEditor = m_library->CreateEditor(this);
        if (m_textEditor != nullptr)
            layout()->addWidget(m_textEditor);
    }
    onMessage(kEditorLanguageMessage, &TextPage::OnLanguageChanged);
    onMessage(WM_EDITOR_NOTIFY, &TextPage::OnEditorNotify);
    onMessage(WM_EFFECT_CHOSEN, &TextPage::OnEffectChosen);
}

TextPage::~TextPage()
{
    // The editor library's window goes with this one; its layout record is this window's.
    if (m_library != nullptr && m_textEditor != nullptr)
        m_library->LoadEditor(m_textEditor, nullptr, 0);
}

// ---- Showing the record ----------------------------------------------------------------------

void TextPage::applyTexts()
{
    const LanguageTexts& texts = *m_display->pLanguageTable;
    applyRectangleTexts(texts);
    m_effects.applyTexts(texts);
    m_moreLabel->setText(texts.GetText(u"MoreSettings"));
    m_moreGroup->setTitle(texts.GetText(u"MoreSettings"));
    m_hollow->setText(texts.GetText(u"Hollow"));
    m_stroke->setText(texts.GetText(u"Stroke"));
    m_areaBackground->setText(texts.GetText(u"Background"));
    m_positionLabel->setText(texts.GetText(u"VerticalPosition"));
    m_stretchLabel->setText(texts.GetText(u"VerticalStretch"));
    m_imageBackground->setText(texts.GetText(u"ImageBackground"));
}

void TextPage::fillSpeedLists()
{
    m_effects.fillSpeedLists(*m_display->pLanguageTable);
}

void TextPage::selectSpeed(QComboBox* list, int speed)
{
    list->setCurrentIndex(SpeedEntryIndex(speed));
}

void TextPage::FillControls()
{
    if (m_params == nullptr || m_display == nullptr || m_context == nullptr ||
        m_display->pLanguageTable == nullptr)
        return;
    const bool wasLoading = m_filling;
    m_filling = true;
    TextItemParams& p = *m_params;
    applyTexts();
    for (RangedNumberEdit* edit : numberEdits())
        edit->setLanguageTexts(m_display->pLanguageTable);
    fillSpeedLists();

    // A locked area of a program that holds it alone fills the screen less the margin.
    const bool locked = m_display->m_ScreenType != 0;
    m_rect.setEditable(!locked);
    if (locked && m_context->nProgramFlag == 1) {
        p.rect = LockedAreaRect(BoundsOf(p, *m_display, *m_context));
        notify(WM_ITEM_CHANGED);
        m_borderCheck->setEnabled(false);
    } else {
        m_borderCheck->setEnabled(true);
    }
    reloadRectangle();

    selectSpeed(m_effects.speedList, p.ShowTime);
    selectSpeed(m_effects.continuousSpeedList, p.ShowTime);
    selectSpeed(m_effects.clearSpeedList, p.ClearTime);
    FillEffectLists();

    const bool multiLine = p.MultiLine != 0;
    m_effects.leftRadio->setEnabled(!multiLine);
    m_effects.rightRadio->setEnabled(!multiLine);
    for (QRadioButton* radio : {m_effects.leftRadio, m_effects.rightRadio, m_effects.upRadio}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    ShowNumber(m_effects.dwell, p.DwellTime);
    m_effects.displayCode = p.ShowMode;
    m_effects.clearCode = p.ClearMode;
    const bool continuous = IsContinuousEffect(p.ShowMode);
    m_effects.continuousCheck->setChecked(continuous);
    m_effects.endToEnd->setChecked(p.ShowMode == kContinuousLeft && p.NeedEndToEnd != 0);
    m_effects.endToEnd->setEnabled(p.ShowMode == kContinuousLeft);
    if (continuous) {
        QRadioButton* radio = p.ShowMode == kContinuousLeft    ? m_effects.leftRadio
                              : p.ShowMode == kContinuousRight ? m_effects.rightRadio
                                                               : m_effects.upRadio;
        radio->setChecked(true);
    }
    m_effects.displayList->setCurrentIndex(m_effects.displayEffects.indexOf(p.ShowMode));
    m_effects.clearList->setCurrentIndex(m_effects.clearEffects.indexOf(p.ClearMode));
    m_effects.updateCheckBoxes();

    m_hollow->setChecked(p.Hollow != 0);
    m_stroke->setChecked(p.Stroke != 0);
    FillColourLists(true);
    if (p.StrokeColor < 0 || p.StrokeColor >= m_strokeList->count())
        p.StrokeColor = 0;
    m_strokeList->setCurrentIndex(p.StrokeColor);
    m_areaBackground->setChecked(p.BackgroundColor != 0);
    // A colour the screen's list does not offer would still be drawn: it becomes the first.
    if (p.indexBackgroundColor < 0 || p.indexBackgroundColor >= m_backgroundList->count())
        p.indexBackgroundColor = 0;
    m_backgroundList->setCurrentIndex(p.indexBackgroundColor);
    m_borderCheck->setChecked(p.border.BorderType != 0);
    m_verticalStretch->setValue(p.StretchRate);
    m_verticalPosition->setValue(p.VerticalPosition);
    showBorderPicture();
    m_effects.showContinuous(continuous);

    // The image background is offered only on screens that allow it. The area keeps its own
    // switch: only the user changes it, and only where it is offered.
    m_imageBackground->setChecked(m_display->m_bUseBG != 0 && p.background.useBG != 0);
    enableOptionControls();
    for (QComboBox* list :
         {m_effects.displayList, m_effects.clearList, m_effects.speedList, m_effects.clearSpeedList,
          m_effects.continuousSpeedList, static_cast<QComboBox*>(m_strokeList),
          static_cast<QComboBox*>(m_backgroundList)})
        fitDropDown(list);
    m_filling = wasLoading;
}

void TextPage::FillEffectLists()
{
    m_effects.fillEffectLists(*m_display->pLanguageTable);
}

void TextPage::FillColourLists(bool force)
{
    if (m_display == nullptr || m_display->pLanguageTable == nullptr)
        return;
    const LanguageTexts& texts = *m_display->pLanguageTable;
    const int colorType = m_display->nColorType;
    const std::pair<CColourComboBox*, QStringList> lists[] = {
        {m_strokeList, StrokeColourKeys(colorType)},
        {m_backgroundList, BackgroundColourKeys(colorType)}};
    for (const auto& [list, keys] : lists) {
        if (!force && list->count() == keys.size())
            continue;
        const int selected = list->currentIndex();
        list->clear();
        for (int index = 0; index < keys.size(); ++index)
            list->AddColor(texts.GetText(keys[index]), colourOf(ColourListValue(index), colorType));
        list->setCurrentIndex(selected >= 0 && selected < keys.size() ? selected : 0);
    }
}

void TextPage::enableOptionControls()
{
    const bool bound = m_params != nullptr && m_display != nullptr;
    // A single-colour screen has no second colour for a stroke or a background.
    const bool colours = bound && m_display->nColorType != 0;
    m_stroke->setEnabled(colours);
    m_areaBackground->setEnabled(colours);
    m_strokeList->setEnabled(colours && m_params->Stroke != 0);
    m_backgroundList->setEnabled(colours && m_params->BackgroundColor != 0);
    m_borderButton->setEnabled(bound && m_params->border.BorderType != 0);
    m_imageBackgroundButton->setEnabled(bound && m_display->m_bUseBG != 0 &&
                                        m_params->background.useBG != 0);
}

// ---- Binding ---------------------------------------------------------------------------------

void TextPage::LoadItem(TextItemParams* params, RegionDisplayInfo* display, RegionContext* context,
                        int show)
{
    m_filling = true;
    // The border words of the area bound before are no longer this editor's.
    bind(params, display, context);
    m_show = show;
    if (params == nullptr) {
        // The library lets go of the layout, whose text belongs to the area that went.
        if (m_library != nullptr && m_textEditor != nullptr)
            m_library->LoadEditor(m_textEditor, nullptr, 0);
        m_liveLayout = TextLayout{};
        m_liveLayoutBound = false;
        m_filling = false;
        return;
    }
    FillControls();
    m_liveLayout = TextLayout{};
    UpdateTextLayout(m_liveLayout, *params, display, context);
    m_liveLayoutBound = display != nullptr && context != nullptr;
    if (m_library != nullptr && m_textEditor != nullptr)
        m_library->LoadEditor(m_textEditor, &m_liveLayout, show);
    if (display != nullptr)
        bindBorder();
    else
        showBorderPicture();
    countPages();
    m_filling = false;
}

void TextPage::countPages()
{
    // A loaded block holds no page count: the pages are counted here, so that the canvas' page
    // counter shows them before the area is previewed.
    if (m_display == nullptr || m_context == nullptr ||
        !refreshBuildLayout(m_params, m_display, m_context))
        return;
    TextRenderContext render = buildContext(m_params);
    if (CountPages(render))
        notify(WM_ITEM_PAGECHANGED);
}

int TextPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    TextItemParams& p = *m_params;
    if (m_liveLayoutBound) {
        if (m_library != nullptr && m_textEditor != nullptr)
            m_library->StoreEditor(m_textEditor);
        // The library owns these words; it replaced (and freed) the text it had when the user
        // changed it.
        p.VAlign = m_liveLayout.verticalAlign;
        p.Content = m_liveLayout.text;
        p.DataLength = m_liveLayout.textLength;
        p.MultiLine = m_liveLayout.multiLine;
    }
    storeEffects();
    p.Hollow = m_hollow->isChecked() ? 1 : 0;
    p.Stroke = m_stroke->isChecked() ? 1 : 0;
    p.StrokeColor = std::max(m_strokeList->currentIndex(), 0);
    p.StretchRate = m_verticalStretch->value();
    p.VerticalPosition = m_verticalPosition->value();
    p.BackgroundColor = m_areaBackground->isChecked() ? 1 : 0;
    p.indexBackgroundColor = std::max(m_backgroundList->currentIndex(), 0);
    m_borderBinding.store();
    m_borderBinding.copyBack();
    return 0;
}

void TextPage::storeEffects()
{
    if (m_params == nullptr || m_filling)
        return;
    TextItemParams& p = *m_params;
    p.ShowMode = m_effects.displayCode;
    p.ClearMode = m_effects.clearCode;
    p.ShowTime = SpeedOfText(m_effects.speedList->currentText());
    p.ClearTime = SpeedOfText(m_effects.clearSpeedList->currentText());
    p.DwellTime = m_effects.dwell->value();
    p.NeedEndToEnd =
        m_effects.endToEnd->isChecked() && m_effects.displayCode == kContinuousLeft ? 1 : 0;
}

void TextPage::setTellUser(std::function<void(const QString& key)> tell)
{
    m_tellUser = std::move(tell);
    // A number put back into its range is told with its key too.
    for (RangedNumberEdit* edit : numberEdits()) {
        if (m_tellUser)
            edit->setTellUser(
                [this](const QString&) { m_tellUser(QStringLiteral("NumberOutOfRange")); });
        else
            edit->setTellUser({});
    }
}

std::array<RangedNumberEdit*, 5> TextPage::numberEdits() const
{
    return {m_rect.pointX(), m_rect.pointY(), m_rect.areaW(), m_rect.areaH(), m_effects.dwell};
}

void TextPage::tellUser(const QString& key)
{
    if (m_tellUser) {
        m_tellUser(key);
        return;
    }
    const QString text = m_display != nullptr && m_display->pLanguageTable != nullptr
                             ? m_display->pLanguageTable->GetText(key)
                             : key;
    QMessageBox::information(this, QString(), text);
}

// ---- User input ------------------------------------------------------------------------------

void TextPage::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

void TextPage::OnPositionEdited(QLineEdit* edit, bool)
{
    OnPositionCommitted(edit);
}

void TextPage::OnSizeCommitted(QLineEdit* edit, bool)
{
    OnPositionCommitted(edit);
}

void TextPage::OnPositionCommitted(QLineEdit* edit)
{
    if (m_params == nullptr || m_display == nullptr || m_context == nullptr)
        return;
    bool number = false;
    const int value = edit->text().toInt(&number);
    const AreaBounds bounds = BoundsOf(*m_params, *m_display, *m_context);
    ItemRect& rect = m_params->rect;
    const ItemRect before = rect;
    bool taken = false;
    if (number && m_notify != nullptr) {
        taken = edit == m_rect.pointX()   ? ChangeX(rect, value, bounds)
                : edit == m_rect.pointY() ? ChangeY(rect, value, bounds)
                : edit == m_rect.areaW()  ? ChangeWidth(rect, value, bounds)
                                          : ChangeHeight(rect, value, bounds);
    }
    reloadRectangle();
    if (taken && !(rect.PointX == before.PointX && rect.PointY == before.PointY &&
                   rect.AreaW == before.AreaW && rect.AreaH == before.AreaH)) {
        m_borderBinding.reload(rect.AreaW, rect.AreaH);
        notify(WM_EDITOR_RECTCHANGED);
    }
}

void TextPage::OnBorderChecked(bool on)
{
    if (m_params == nullptr || m_display == nullptr || m_context == nullptr)
        return;
    m_borderBinding.setEnabled(on);
    m_borderBinding.store();
    ItemRect& rect = m_params->rect;
    if (!FitAreaToBorder(rect, BoundsOf(*m_params, *m_display, *m_context))) {
        // Not even the smallest area fits inside a border here.
        m_borderBinding.setEnabled(false);
        m_borderCheck->setChecked(false);
    }
    reloadRectangle();
    m_borderBinding.reload(rect.AreaW, rect.AreaH);
    enableOptionControls();
    showBorderPicture();
    notify(WM_EDITOR_RECTCHANGED);
    notify(WM_ITEM_CHANGED);
}

void TextPage::OnContinuousChecked(bool on)
{
    m_effects.showContinuous(on);
    if (on) {
        if (m_effects.leftRadio->isChecked())
            m_effects.displayCode = kContinuousLeft;
        else if (m_effects.rightRadio->isChecked())
            m_effects.displayCode = kContinuousRight;
        else if (m_effects.upRadio->isChecked())
            m_effects.displayCode = kContinuousUp;
        else {
            m_effects.displayCode =
                DefaultContinuousEffect(m_params != nullptr && m_params->MultiLine);
            (m_effects.displayCode == kContinuousUp ? m_effects.upRadio : m_effects.leftRadio)
                ->setChecked(true);
        }
        m_effects.continuousSpeedList->setCurrentIndex(m_effects.speedList->currentIndex());
    } else {
        m_effects.displayCode = m_effects.listedDisplayCode();
        m_effects.displayList->setCurrentIndex(
            m_effects.displayEffects.indexOf(m_effects.displayCode));
        m_effects.clearList->setCurrentIndex(m_effects.clearEffects.indexOf(m_effects.clearCode));
    }
    m_effects.endToEnd->setEnabled(m_effects.displayCode == kContinuousLeft);
    if (!m_filling)
        postMessage(this, WM_EFFECT_CHOSEN, 0);
}

void TextPage::OnContinuousDirection(int effect)
{
    m_effects.displayCode = effect;
    m_effects.endToEnd->setEnabled(effect == kContinuousLeft);
    postMessage(this, WM_EFFECT_CHOSEN, 0);
}

void TextPage::OnContinuousSpeed(int index)
{
    m_effects.speedList->setCurrentIndex(index);
    postMessage(this, WM_EFFECT_CHOSEN, 0);
}

void TextPage::OnDwellCommitted()
{
    storeEffects();
}

void TextPage::OnVerticalChanged()
{
    if (m_params == nullptr || m_filling)
        return;
    m_params->VerticalPosition = m_verticalPosition->value();
    m_params->StretchRate = m_verticalStretch->value();
    notify(WM_EDITOR_NOTIFY);
}

void TextPage::OnImageBackgroundChecked(bool on)
{
    if (m_params == nullptr || m_display == nullptr)
        return;
    if (m_display->m_bUseBG == 0) {
        m_imageBackground->setChecked(false);
        tellUser(QStringLiteral("BackgroundNotEnabled"));
        return;
    }
    m_params->background.useBG = on ? 1 : 0;
    enableOptionControls();
    notify(WM_ITEM_CHANGED);
}

void TextPage::OnImageBackgroundButton()
{
    if (m_params == nullptr || m_display == nullptr)
        return;
    BackgroundFunctions* library = backgroundLibrary();
    if (library == nullptr || library->OpenSettings == nullptr) {
        tellUser(QStringLiteral("BackgroundLibraryMissing"));
        return;
    }
    if (library->OpenSettings(m_display, &m_params->background) == kBackgroundChanged)
        notify(WM_ITEM_CHANGED);
}

void TextPage::ToggleMoreSettings()
{
    const bool show = !m_moreGroup->isVisible();
    m_moreGroup->setVisible(show);
    m_moreCheck->setChecked(show);
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT TextPage::OnLanguageChanged(const WindowMessage& message)
{
    if (const std::optional<QString> name = item_frame::LanguageNameOf(message))
        m_languageName = *name;
    StoreItem();
    FillControls();
    FillColourLists(true);
    if (m_borderBinding.editor() != nullptr)
        postMessage(m_borderBinding.editor(), kEditorLanguageMessage);
    if (m_textEditor != nullptr)
        postLanguageName(m_textEditor, m_languageName);
    return 0;
}

LRESULT TextPage::OnEditorNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_notify != nullptr && m_params != nullptr)
        postMessage(m_notify, WM_EDITOR_NOTIFY, wParam, lParam);
    return 0;
}

LRESULT TextPage::OnEffectChosen(WPARAM wParam, LPARAM)
{
    if (m_params == nullptr)
        return 0;
    EffectChoice effects{m_effects.displayCode, m_effects.clearCode, m_effects.dwell->value()};
    const bool clearForced = ApplyEffectRules(effects);
    m_effects.endToEnd->setEnabled(m_effects.displayCode == kContinuousLeft);
    m_effects.clearList->setEnabled(!clearForced);
    m_effects.clearSpeedList->setEnabled(!clearForced);
    ShowNumber(m_effects.dwell, effects.dwell);
    if (clearForced && m_effects.clearCode != effects.clear) {
        m_effects.clearCode = effects.clear;
        m_effects.clearList->setCurrentIndex(m_effects.clearEffects.indexOf(m_effects.clearCode));
        if (m_display != nullptr && m_display->pLanguageTable != nullptr)
            m_clearPicker->BuildClearEffectTree(*m_display->pLanguageTable);
    }
    m_effects.updateCheckBoxes();
    storeEffects();
    if (wParam != 1)
        notify(WM_ITEM_CHANGED);
    return 0;
}
