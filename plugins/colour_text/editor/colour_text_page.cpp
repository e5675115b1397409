#include "plugins/colour_text/editor/colour_text_page.h"

#include "controls/lists/colour_combo_box.h"
#include "controls/user_prompts.h"
#include "lxbackground/background_library_dlg.h"
#include "lxedit/fonts/private_fonts.h"
#include "lxedit/render/text_document.h"
#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/combinations/colour_text_combination_file.h"
#include "plugins/colour_text/combinations/effect_combination_editor.h"
#include "plugins/colour_text/editor/auto_rich_edit_ctrl.h"
#include "plugins/colour_text/editor/colour_text_format_bar.h"
#include "plugins/colour_text/editor/effect_list_box.h"
#include "plugins/colour_text/frames/colour_text_background.h"
#include "plugins/colour_text/frames/colour_text_frame_geometry.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/common/speed_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/drop_down_width.h"
#include "swf/flash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

void showNumber(QLineEdit* edit, int value)
{
    edit->setText(QString::number(value));
}

using namespace colour_text;

} // namespace

ColourTextPage::ColourTextPage(QWidget* parent, QWidget* notify)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::PassOn)
{
    // The program's LED faces join the font list when the machine lacks the default face.
    LoadPrivateFonts(QStringLiteral("Arial"));
    createControls();
    // Enter in the text is a new line; in a number field it commits the field.
    m_keys.emplace(this,
                   QList<const QLineEdit*>{m_pages, m_rect.pointX(), m_rect.pointY(),
                                           m_rect.areaW(), m_rect.areaH()},
                   [this](QLineEdit* field) {
                       OnNumberCommitted(field);
                       this->notify(WM_EDITOR_RECTCHANGED);
                   });
    onMessage(kEditorLanguageMessage, &ColourTextPage::OnLanguageChanged);
    onMessage(kSaveCombinationsMessage, &ColourTextPage::OnSaveCombinations);
    // The program may preview areas before it binds one to this page.
    m_movieEffects.loadCombinations(EffectCombinationsPath());
    m_movieEffects.startMovie(
        [this](const QString& command, const QString& result) { OnStyleReply(command, result); });
    m_combinationButton->setVisible(m_movieEffects.isMovieAvailable());
}

ColourTextPage::~ColourTextPage()
{
    // The combination editor changes this page's lists in place: it goes while they exist.
    delete m_combinationDialog.data();
}

// ---- Showing the record ----------------------------------------------------------------------

void ColourTextPage::applyTexts()
{
    const LanguageTexts& texts = displayTexts();
    applyRectangleTexts(texts);
    m_rect.setLanguageTexts(&texts);
    for (RangedNumberEdit* edit : {m_pages, m_delay, m_playTimes})
        edit->setLanguageTexts(&texts);
    const std::pair<QWidget*, const char16_t*> captions[] = {
        {m_hollow, u"Hollow"},
        {m_stroke, u"Stroke"},
        {m_backgroundCheck, u"Background"},
        {m_thresholdLabel, u"ColorThreshold"},
        {m_pagesLabel, u"Page"},
        {m_combinationButton, u"Custom"},
        {m_dwellLabel, u"Dwell"},
        {m_speedLabel, u"Speed"},
        {m_secLabel, u"sec"},
        {m_effectLabel, u"EffectType"},
        {m_playTimesCheck, u"PlayTimes"},
        {m_filterCheck, u"ColorFilter"},
    };
    for (const auto& [control, key] : captions) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(texts.GetText(key));
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(texts.GetText(key));
    }
    m_backgroundGroup->setTitle(texts.GetText(u"BackgroundSetting"));
    m_effectGroup->setTitle(texts.GetText(u"EffectSetting"));
    QStringList menu;
    for (const char16_t* key : {u"Undo", u"Cut", u"Copy", u"Paste", u"delete", u"CheckAll"})
        menu << texts.GetText(key);
    m_text->setMenuCaptions(menu);

    const int speed = m_speedList->currentIndex();
    m_speedList->clear();
    m_speedList->addItems(SpeedTexts(texts));
    m_speedList->setCurrentIndex(speed >= 0 ? speed : SpeedListIndex(0));
    item_frame::WidenDropDown(m_speedList);
    FillEffectList();
    m_formatBar->widenLists();
}

const LanguageTexts* ColourTextPage::languageTexts() const
{
    return m_display != nullptr ? m_display->pLanguageTable : nullptr;
}

// The built-in effects, the movie's styles and, beside at least two styles, the combinations.
void ColourTextPage::FillEffectList()
{
    const LanguageTexts* texts = languageTexts();
    if (texts == nullptr)
        return;
    const int effect = m_params != nullptr ? m_params->Effect : m_effectList->currentIndex();
    showEffectList(m_movieEffects.effectList(BuiltInEffectNames(*texts), texts,
                                             CombinationsShown::WithTwoStyles),
                   effect);
}

void ColourTextPage::showEffectList(const std::vector<EffectListEntry>& entries, int effect)
{
    m_effectList->clear();
    for (const EffectListEntry& entry : entries)
        m_effectList->addItem(entry.text);
    m_effectList->setCurrentIndex(effect);
    item_frame::WidenDropDown(m_effectList);
}

void ColourTextPage::OnStyleReply(const QString& command, const QString& result)
{
    const LanguageTexts* texts = languageTexts();
    if (!m_movieEffects.takeStyleReply(command, result, texts))
        return;
    // Exactly the catalogue's entries stay before the styles, so that a stored effect index keeps
    // naming the effect it was chosen as.
    if (texts != nullptr)
        showEffectList(
            m_movieEffects.effectList(BuiltInEffectNames(*texts), texts, CombinationsShown::Always),
            m_params != nullptr ? m_params->Effect : m_effectList->currentIndex());
    if (m_params != nullptr && m_display != nullptr &&
        m_params->Effect >= EffectCatalogueCount(*m_display))
        notify(WM_EDITOR_NOTIFY, WPARAM(-1));
}

void ColourTextPage::FillColourLists(bool force)
{
    const int colorType = m_display != nullptr ? m_display->nColorType : 0;
    const LanguageTexts& texts = displayTexts();
    const ColourLists lists = ColourListsFor(colorType);
    if (force || m_strokeList->count() != int(lists.stroke.size()))
        FillColourList(m_strokeList, lists.stroke, texts, false);
    m_formatBar->fillColourLists(lists, texts, force);
    m_stroke->setEnabled(OffersStroke(colorType));
    m_strokeList->setEnabled(OffersStroke(colorType) && m_stroke->isChecked());
}

void ColourTextPage::FillControls()
{
    applyTexts();
    ItemRect& rect = m_params->rect;
    const bool fixedLayout = m_display->m_ScreenType != 0;
    m_rect.setEditable(!fixedLayout);
    m_borderCheck->setEnabled(true);
    if (PinToScreen(rect, *m_display, *m_context)) {
        notify(WM_ITEM_CHANGED);
        m_borderCheck->setEnabled(false);
    }
    m_rect.show(rect);
    // The stroke colour is checked against the list the screen offers before it is shown.
    m_stroke->setChecked(m_params->Stroke != 0);
    FillColourLists(false);
    const EditorControls shown = ShownControls(*m_params, m_strokeList->count());
    showNumber(m_pages, shown.pages);
    showNumber(m_delay, shown.delay);
    showNumber(m_playTimes, shown.playTimes);
    m_hollow->setChecked(shown.hollow);
    m_borderCheck->setChecked(shown.border);
    m_borderButton->setEnabled(shown.border);
    m_playTimesCheck->setChecked(shown.enablePlayTimes);
    m_playTimes->setEnabled(shown.enablePlayTimes);
    m_effectList->setCurrentIndex(shown.effect);
    m_strokeList->setCurrentIndex(shown.strokeColour);
    m_speedList->setCurrentIndex(SpeedListIndex(m_params->Speed));
    showBorderPicture();
    showBackgroundFields(shown);
}

void ColourTextPage::showBackgroundFields(const EditorControls& shown)
{
    m_backgroundCheck->setChecked(shown.background);
    m_filterIndex = shown.filterIndex;
    m_filterCheck->setChecked(shown.filterOn);
    for (int channel = 0; channel < 3; ++channel)
        m_thresholds[std::size_t(channel)]->setValue(shown.thresholds[std::size_t(channel)]);
    refreshBackgroundControls();
}

void ColourTextPage::refreshBackgroundControls()
{
    const bool on = m_backgroundCheck->isChecked();
    m_libraryButton->setEnabled(on);
    for (QSlider* slider : m_thresholds)
        slider->setEnabled(on);
    m_filterCheck->setEnabled(on);
    m_filterList->setEnabled(on && m_filterCheck->isChecked());
    if (m_display == nullptr)
        return;
    FillColourList(m_filterList, FilterColoursFor(m_display->nColorType), displayTexts(), false);
    m_filterList->setCurrentIndex(m_filterIndex < m_filterList->count() ? m_filterIndex : -1);
    if (m_params == nullptr)
        return;
    const BackgroundSource source = BackgroundSourceOf(*m_params);
    m_libraryButton->setText(
        PlayedBackgroundTypeName(source.libraryPath, source.typeKey, m_display->pLanguageTable));
}

// The item record keeps the library path and the type key as narrow text (UTF-8, as Linux names
// files) with a terminating zero that the length does not count.
static void ReplaceNarrowText(std::uint8_t*& bytes, std::int32_t& length, const QString& text)
{
    delete[] bytes;
    bytes = nullptr;
    length = 0;
    const QByteArray narrow = text.toUtf8();
    if (narrow.isEmpty())
        return;
    bytes = new std::uint8_t[std::size_t(narrow.size()) + 1];
    std::memcpy(bytes, narrow.constData(), std::size_t(narrow.size()) + 1);
    length = std::int32_t(narrow.size());
}

// The area's library as it is bound and before the library dialog opens: one that is missing,
// unreadable or built for another program folder gives way to the user's library, rebuilt from
// the default one when it is not usable either. The area takes the library it now uses at once.
void ColourTextPage::checkBackgroundLibrary()
{
    const QString bound = BackgroundSourceOf(*m_params).libraryPath;
    BackgroundLibraryResult fault;
    const QString library = CheckBackgroundLibrary(bound, userBackgroundLibraryPlaces(), &fault);
    if (!library.isEmpty() && library != bound)
        ReplaceNarrowText(m_params->BackgroundConfigFileName,
                          m_params->BackgroundConfigFileNameLength, library);
    if (!fault)
        m_prompts->Tell(this, fault.errorKey);
}

// Chooses the area's background type in the library dialog; each choice is stored at once.
void ColourTextPage::OnBackgroundLibraryButton()
{
    if (m_params == nullptr || m_display == nullptr)
        return;
    checkBackgroundLibrary();
    const BackgroundSource source = BackgroundSourceOf(*m_params);
    const QString& library = source.libraryPath;
    BackgroundLibraryBinding binding{library,
                                     source.typeKey,
                                     userBackgroundLibraryPlaces().programFolder,
                                     m_display->pLanguageTable,
                                     myflash::InitFlash(),
                                     {}};
    binding.typeChanged = [this](const QString& key) {
        ReplaceNarrowText(m_params->BackgroundSelect, m_params->BackgroundSelectLength, key);
        refreshBackgroundControls();
        notify(WM_EDITOR_NOTIFY, WPARAM(-1));
    };
    CDialogBackground dialog(this, std::move(binding));
    dialog.exec();
    refreshBackgroundControls();
}

// The combinations are read again from their file. An open combination editor shows and changes
// the list in place: it is closed first, which writes what it holds to the file, so that nothing
// is lost and none of its rows outlives the combination it stood for. A list that could not be
// written is kept as it is rather than read back from the older file.
void ColourTextPage::reloadCombinations()
{
    if (m_combinationDialog != nullptr && m_combinationDialog->isVisible()) {
        m_combinationDialog->FinishEditing();
        m_combinationDialog->deleteLater();
    }
    if (!m_combinationsUnsaved)
        m_movieEffects.loadCombinations(EffectCombinationsPath());
}

// The combination editor, modeless under its button; a previous one goes first.
void ColourTextPage::OnCombinationButton()
{
    if (!m_movieEffects.isMovieAvailable())
        return;
    delete m_combinationDialog.data();
    m_combinationDialog =
        new EffectCombinationEditor(m_movieEffects.styles(), m_movieEffects.combinations(), this,
                                    m_hiddenText->toPlainText(), this, languageTexts());
    m_combinationDialog->adjustSize();
    MenuButtonFrame::PlacePopup(m_combinationDialog, m_combinationButton);
}

// ---- Text ------------------------------------------------------------------------------------

void ColourTextPage::resetTextFormat()
{
    // Before an area is bound, no height limits the size.
    const int innerHeight = m_params != nullptr && m_display != nullptr
                                ? colour_text::FrameGeometry(*m_params, m_display->nColorType).h0
                                : std::numeric_limits<int>::max();
    const QTextCharFormat format = m_formatBar->newTextFormat(innerHeight);
    for (CAutoRichEditCtrl* edit : {m_text, m_hiddenText}) {
        edit->clear();
        edit->setCurrentCharFormat(format);
    }
}

void ColourTextPage::loadText()
{
    resetTextFormat();
    if (m_params->Content == nullptr || m_params->DataLength <= 0)
        return;
    const RtfReadResult read =
        ReadItemText(QByteArrayView(m_params->Content, m_params->DataLength));
    const QTextCharFormat before = m_text->currentCharFormat();
    for (CAutoRichEditCtrl* edit : {m_text, m_hiddenText}) {
        fillTextDocument(*edit->document(), read.document);
        // A text without characters is written in the format a new one starts with.
        if (edit->document()->isEmpty())
            edit->setCurrentCharFormat(before);
    }
    if (!read.complete)
        m_prompts->Tell(this, read.problemKey);
}

void ColourTextPage::applyParagraphDirection(bool rightToLeft)
{
    for (CAutoRichEditCtrl* edit : {m_text, m_hiddenText}) {
        QTextCursor cursor(edit->document());
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            cursor.setPosition(block.position());
            QTextBlockFormat format = block.blockFormat();
            format.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            cursor.setBlockFormat(format);
        }
    }
}

void ColourTextPage::OnTextChanged()
{
    if (m_filling || m_params == nullptr || m_display == nullptr)
        return;
    notify(WM_ITEM_PAGECHANGED);
    const bool movieEffect = m_params->Effect >= EffectCatalogueCount(*m_display);
    notify(WM_EDITOR_NOTIFY, movieEffect ? WPARAM(-1) : 0);
}

// ---- Binding ---------------------------------------------------------------------------------

void ColourTextPage::LoadItem(ColorTextItemParams* params, RegionDisplayInfo* display,
                              RegionContext* context, int show)
{
    // The border words of the area bound before are no longer this editor's.
    bind(params, display, context);
    m_show = show;
    if (params == nullptr || display == nullptr || context == nullptr) {
        m_params = nullptr;
        return;
    }
    setPromptTexts(display->pLanguageTable);
    m_filling = true;
    reloadCombinations();
    checkBackgroundLibrary();
    FillControls();
    loadText();
    bindBorder();
    applyParagraphDirection(display->nTextProcess == 1);
    // Only what the user changes from here on is written back as the area's text.
    m_text->document()->setModified(false);
    m_text->setFocus();
    m_filling = false;
}

int ColourTextPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    // A value still being typed is checked as leaving its field would check it.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{m_rect.pointX(), m_rect.pointY(),
                                                             m_rect.areaW(), m_rect.areaH()})
        OnNumberCommitted(edit);
    if (m_text->document()->isModified() || m_params->Content == nullptr) {
        ReplaceContent(*m_params, writeRtf(richDocumentOf(*m_text->document())));
        m_text->document()->setModified(false);
    }
    StoreControls(shownControls(), *m_params);
    m_borderBinding.store();
    m_borderBinding.copyBack();
    return 0;
}

EditorControls ColourTextPage::shownControls() const
{
    EditorControls shown;
    shown.pages = PagesOfText(m_pages->text()).value_or(m_params->Pages);
    shown.delay = DelayOfText(m_delay->text());
    shown.playTimes = PlayTimesOfText(m_playTimes->text());
    shown.enablePlayTimes = m_playTimesCheck->isChecked();
    shown.hollow = m_hollow->isChecked();
    shown.stroke = m_stroke->isChecked();
    shown.strokeColour = std::max(m_strokeList->currentIndex(), 0);
    shown.border = m_borderCheck->isChecked();
    shown.effect = m_effectList->currentIndex();
    shown.speed = SpeedOfText(m_speedList->currentText());
    shown.background = m_backgroundCheck->isChecked();
    for (std::size_t channel = 0; channel < 3; ++channel)
        shown.thresholds[channel] = m_thresholds[channel]->value();
    shown.filterOn = m_filterCheck->isChecked();
    shown.filterIndex = m_filterIndex;
    return shown;
}

AreaBounds ColourTextPage::bounds() const
{
    return BoundsOf(*m_display, *m_context);
}

// ---- User input ------------------------------------------------------------------------------

bool ColourTextPage::OnNumberCommitted(QLineEdit* edit)
{
    if (m_params == nullptr || m_filling)
        return false;
    const int value = NumberOfText(edit->text());
    if (edit == m_pages) {
        const std::optional<int> pages = PagesOfText(edit->text());
        if (pages)
            m_params->Pages = *pages;
        showNumber(m_pages, m_params->Pages);
        if (pages)
            notify(WM_ITEM_PAGECHANGED);
        return pages.has_value();
    }
    if (edit == m_delay) {
        m_params->Delay = DelayOfText(edit->text());
        showNumber(m_delay, m_params->Delay);
        return true;
    }
    if (edit == m_playTimes) {
        m_params->PlayTimes = PlayTimesOfText(edit->text());
        showNumber(m_playTimes, m_params->PlayTimes);
        return true;
    }
    ItemRect& rect = m_params->rect;
    const int shown[] = {rect.PointX, rect.PointY, rect.AreaW, rect.AreaH};
    const QLineEdit* fields[] = {m_rect.pointX(), m_rect.pointY(), m_rect.areaW(), m_rect.areaH()};
    const int field = int(std::find(std::begin(fields), std::end(fields), edit) - fields);
    if (field >= 4 || value == shown[field])
        return false;
    const bool taken =
        field == 0   ? ChangeX(rect, value, NumberOfText(m_rect.areaW()->text()), bounds())
        : field == 1 ? ChangeY(rect, value, NumberOfText(m_rect.areaH()->text()), bounds())
        : field == 2 ? ChangeWidth(rect, value, bounds())
                     : ChangeHeight(rect, value, bounds());
    m_rect.show(rect);
    if (taken) {
        m_borderBinding.reload(rect.AreaW, rect.AreaH);
        notify(WM_EDITOR_RECTCHANGED);
    }
    return taken;
}

void ColourTextPage::OnBorderChecked(bool on)
{
    if (m_params == nullptr)
        return;
    m_borderButton->setEnabled(on);
    SwitchBorder(m_borderBinding, on, m_params->rect.AreaW, m_params->rect.AreaH);
    showBorderPicture();
    notify(WM_ITEM_CHANGED);
}

void ColourTextPage::OnBorderButton()
{
    if (m_display != nullptr)
        m_borderBinding.togglePopup(m_borderButton, m_display->m_ScreenType != 0);
}

void ColourTextPage::OnEffectChosen(int index)
{
    if (m_params == nullptr || index < 0)
        return;
    m_params->Effect = index;
    notify(WM_ITEM_CHANGED);
}

void ColourTextPage::OnFilterChecked(bool on)
{
    if (m_params == nullptr)
        return;
    m_params->BackgroundColorFilter = on ? m_filterIndex : 0;
    m_filterList->setEnabled(on && m_backgroundCheck->isChecked());
    notify(WM_EDITOR_NOTIFY, WPARAM(-1));
}

// ---- Keys ------------------------------------------------------------------------------------

int ColourTextPage::PreTranslateMessage(PluginMessage* message)
{
    return m_keys->PreTranslateMessage(message);
}

void ColourTextPage::keyPressEvent(QKeyEvent* event)
{
    if (!m_keys->HandleKey(focusWidget(), event))
        QWidget::keyPressEvent(event);
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT ColourTextPage::OnRectChanged(WPARAM, LPARAM)
{
    if (m_params != nullptr)
        ShowAreaRectangle(m_rect, m_borderBinding, m_params->rect, m_filling);
    return 0;
}

LRESULT ColourTextPage::OnLanguageChanged(const WindowMessage&)
{
    StoreItem();
    applyTexts();
    if (m_display != nullptr)
        FillColourLists(true);
    if (m_borderBinding.editor() != nullptr)
        postMessage(m_borderBinding.editor(), kEditorLanguageMessage);
    refreshBackgroundControls();
    return 0;
}

// The combination editor closed: its changes go to the user's file and show in the effect list.
LRESULT ColourTextPage::OnSaveCombinations(WPARAM, LPARAM)
{
    const QString problem = m_movieEffects.saveCombinations(EffectCombinationsPath());
    m_combinationsUnsaved = !problem.isEmpty();
    if (m_combinationsUnsaved)
        m_prompts->Tell(this, problem);
    FillEffectList();
    return 0;
}
