#include "plugins/temperature/temperature_page.h"

#include "controls/lists/colour_combo_box.h"

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/item_frame/editor/clock_colour_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/drop_down_width.h"
#include "plugins/item_frame/editor/pending_entries_list.h"
#include "plugins/item_frame/editor_library_binding.h"
#include "plugins/temperature/format_edit.h"
#include "plugins/temperature/temperature_background.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using item_frame::Axis;
using item_frame::NameControl;
using item_frame::NewColourList;
using item_frame::NewTextList;
using item_frame::ShowNumber;
using temperature::Place;

constexpr Place kPlaces[] = {Place::ValueX, Place::ValueY, Place::BackX, Place::BackY};
// The edits of LeveX, VertY, BackX, BackY and the spins beside them.
constexpr int kPlaceEditIds[] = {3018, 3020, 3021, 3022};
constexpr int kPlaceSpinIds[] = {3049, 3047, 3050, 3048};
// The position, size and correction edits take at most this many characters.
constexpr int kNumberCharacters = 5;

} // namespace

TemperaturePage::TemperaturePage(QWidget* parent, QWidget* notify, const QStringList& faces,
                                 item_frame::EditorLibraryBinding& library)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::CaretToEnd)
    , m_faces(item_frame::AllFontFaces(faces))
    , m_text(this, library)
{
    // Without the library the page works on without background text.
    createControls();
    onMessage(kEditorLanguageMessage, &TemperaturePage::OnLanguageChanged);
    onMessage(WM_EDITOR_NOTIFY, &TemperaturePage::OnEditorNotify);
}

// ---- Controls --------------------------------------------------------------------------------

void TemperaturePage::createControls()
{
    // The groups side by side, since the property pane is wide and low; the background text's
    // editor under them across the page's width.
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    QGroupBox* rectangle = createRectangleGroup({QStringLiteral("3000"), QStringLiteral("3001"),
                                                 QStringLiteral("3002"), QStringLiteral("3003")},
                                                3029, 3030);
    NameControl(rectangle, 3031);
    groups->addWidget(rectangle, 0, Qt::AlignTop);
    groups->addWidget(createParameterGroup(), 0, Qt::AlignTop);
    groups->addWidget(createFontGroup(), 0, Qt::AlignTop);
    groups->addStretch();
    layout->addLayout(groups);
    layout->addWidget(m_text.host());
    layout->addStretch();
    connectRecordControls();
}

QWidget* TemperaturePage::spinButtons(int id, std::function<void(int delta)> step)
{
    auto* spin = new QWidget(this);
    NameControl(spin, id);
    auto* column = new QVBoxLayout(spin);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(spin);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [step, delta = delta] { step(delta); });
        column->addWidget(button);
    }
    return spin;
}

QLineEdit* TemperaturePage::placeEdit(int id, Place place)
{
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(kNumberCharacters);
    // Positions across never go left of the area; down they may go either way.
    const bool across = place == Place::ValueX || place == Place::BackX;
    edit->setValidator(new QIntValidator(across ? 0 : -9999, 99999, edit));
    NameControl(edit, id);
    return edit;
}

QGroupBox* TemperaturePage::createParameterGroup()
{
    m_parameterGroup = new QGroupBox(this);
    NameControl(m_parameterGroup, 3036);
    auto* grid = new QGridLayout(m_parameterGroup);
    m_unitLabel = new QLabel(m_parameterGroup);
    NameControl(m_unitLabel, 3037);
    m_unit = NewTextList(m_parameterGroup, 3028);
    m_unit->addItems(temperature::UnitLabels());
    m_unitColour = NewColourList(m_parameterGroup, 3006);
    grid->addWidget(m_unitLabel, 0, 0);
    grid->addWidget(m_unit, 0, 1, 1, 2);
    grid->addWidget(m_unitColour, 0, 3, 1, 2);

    m_correctionLabel = new QLabel(m_parameterGroup);
    NameControl(m_correctionLabel, 3041);
    m_correction = new FormatEdit(m_parameterGroup);
    m_correction->setMaxLength(kNumberCharacters);
    NameControl(m_correction, 3023);
    grid->addWidget(m_correctionLabel, 1, 0);
    grid->addWidget(m_correction, 1, 1);
    grid->addWidget(spinButtons(3046, [this](int delta) { OnCorrectionStep(delta); }), 1, 2);

    m_valueLabel = new QLabel(m_parameterGroup);
    NameControl(m_valueLabel, 3039);
    m_backLabel = new QLabel(m_parameterGroup);
    NameControl(m_backLabel, 3040);
    for (int i = 0; i < 4; ++i) {
        const Place place = kPlaces[i];
        m_places[i] = placeEdit(kPlaceEditIds[i], place);
        m_placeSpins[i] =
            spinButtons(kPlaceSpinIds[i], [this, place](int delta) { OnPlaceStep(place, delta); });
        const int row = 2 + i / 2;
        const int column = 1 + (i % 2) * 2;
        grid->addWidget(m_places[i], row, column);
        grid->addWidget(m_placeSpins[i], row, column + 1);
    }
    grid->addWidget(m_valueLabel, 2, 0);
    grid->addWidget(m_backLabel, 3, 0);

    // The centre flags are never shown: a stored 255 centres the value, and its edit is locked.
    for (int i = 0; i < 2; ++i) {
        m_centred[i] = new QCheckBox(m_parameterGroup);
        NameControl(m_centred[i], i == 0 ? 3017 : 3019);
        m_centred[i]->hide();
    }
    return m_parameterGroup;
}

QGroupBox* TemperaturePage::createFontGroup()
{
    m_fontGroup = new QGroupBox(this);
    NameControl(m_fontGroup, 3038);
    auto* grid = new QGridLayout(m_fontGroup);
    m_face = NewTextList(m_fontGroup, 3051);
    m_face->addEntriesLater(m_faces);
    m_fontSize = NewTextList(m_fontGroup, 3007);
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->addItems(temperature::FontSizeLabels());
    m_fontColour = NewColourList(m_fontGroup, 3008);
    grid->addWidget(m_face, 0, 0, 1, 2);
    grid->addWidget(m_fontSize, 1, 0);
    grid->addWidget(m_fontColour, 1, 1);
    return m_fontGroup;
}

void TemperaturePage::connectRecordControls()
{
    // Each control writes its value into the bound record at once and tells the canvas; nothing
    // while the record's values are being shown.
    auto store = [this](auto&& write) {
        return [this, write](auto value) {
            if (m_params == nullptr || m_filling)
                return;
            write(*m_params, value);
            notify(WM_EDITOR_RECTCHANGED);
        };
    };
    connect(m_unit, &QComboBox::activated, this,
            store([](TempItemParams& p, int i) { p.UnitType = i; }));
    connect(m_unitColour, &QComboBox::activated, this,
            store([](TempItemParams& p, int i) { p.UnitClr = i; }));
    connect(m_fontColour, &QComboBox::activated, this,
            store([](TempItemParams& p, int i) { p.FontClr = i; }));
    connect(m_face, &QComboBox::textActivated, this,
            store([](TempItemParams& p, const QString& face) { p.FontType = face; }));
    connect(m_fontSize, &QComboBox::activated, this, store([this](TempItemParams& p, int i) {
                m_fontSizeTyped = false;
                p.FontSize = m_fontSize->itemText(i).toInt();
            }));
    connect(m_fontSize->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { OnFontSizeTyped(text); });
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnFontSizeCommitted(); });

    connect(m_correction, &QLineEdit::textChanged, this, [this] { OnCorrectionChanged(); });
    // A field left without a number in it shows the correction the record keeps.
    connect(m_correction, &QLineEdit::editingFinished, this, [this] {
        if (m_params != nullptr)
            ShowNumber(m_correction, m_params->TemperatureCorrection);
    });
    connect(m_correction, &QLineEdit::returnPressed, this, [this] {
        if (!m_filling)
            notify(WM_EDITOR_RECTCHANGED);
    });
    for (int i = 0; i < 4; ++i) {
        connect(m_places[i], &QLineEdit::textChanged, this,
                [this, place = kPlaces[i]] { OnPlaceChanged(place); });
    }
}

// ---- Showing the record ----------------------------------------------------------------------

void TemperaturePage::applyTexts()
{
    const LanguageTexts& texts = displayTexts();
    applyRectangleTexts(texts);
    m_parameterGroup->setTitle(texts.GetText(u"ParametersSetting"));
    m_unitLabel->setText(texts.GetText(u"TempUnit"));
    m_correctionLabel->setText(texts.GetText(u"TempAdjust"));
    m_valueLabel->setText(texts.GetText(u"Dll_Data"));
    m_backLabel->setText(texts.GetText(u"Background"));
    m_fontGroup->setTitle(texts.GetText(u"Font"));
    m_text.relabel(m_languageName);
}

void TemperaturePage::FillControls()
{
    m_face->addPendingEntries();
    m_filling = true;
    TempItemParams& p = *m_params;
    applyTexts();
    reloadRectangle();
    m_fontSizeTyped = false;
    m_fontSize->setCurrentIndex(
        std::max(int(m_fontSize->findText(QString::number(p.FontSize))), 0));
    m_face->setCurrentIndex(temperature::SelectItemFace(m_faces, p.FontType));
    m_unit->setCurrentIndex(p.UnitType >= 0 && p.UnitType < m_unit->count() ? p.UnitType : -1);
    item_frame::fillClockColourList(m_unitColour, p.UnitClr, m_display->nColorType, displayTexts());
    item_frame::fillClockColourList(m_fontColour, p.FontClr, m_display->nColorType, displayTexts());
    showPlaces();
    m_borderCheck->setChecked(p.border.BorderType != 0);
    m_borderButton->setEnabled(p.border.BorderType != 0);
    m_rect.setEditable(m_display->m_ScreenType == 0);
    item_frame::WidenDropDown(m_face);
    m_filling = false;
}

void TemperaturePage::showPlaces()
{
    TempItemParams& p = *m_params;
    ShowNumber(m_correction, p.TemperatureCorrection);
    for (int i = 0; i < 4; ++i)
        ShowNumber(m_places[i], temperature::PlaceField(p, kPlaces[i]));
    // A centred value has no position to edit.
    for (int i = 0; i < 2; ++i) {
        const bool centred = temperature::IsCentred(temperature::PlaceField(p, kPlaces[i]));
        m_centred[i]->setChecked(centred);
        m_places[i]->setEnabled(!centred);
        m_placeSpins[i]->setEnabled(!centred);
    }
}

void TemperaturePage::LoadItem(TempItemParams* params, RegionDisplayInfo* display,
                               RegionContext* context)
{
    bind(params, display, context);
    m_text.bind(params, display);
    if (params == nullptr || display == nullptr)
        return;
    FillControls();
    bindBorder();
}

int TemperaturePage::StoreItem()
{
    m_borderBinding.store();
    if (m_params == nullptr)
        return 0;
    m_borderBinding.copyBack();
    // Without the library's window bound to this item the record keeps its text.
    m_text.store(m_params);
    return 0;
}

// ---- What the user does ----------------------------------------------------------------------

void TemperaturePage::OnSizeCommitted(QLineEdit* edit, bool horizontal)
{
    if (m_params == nullptr || m_filling)
        return;
    if (item_frame::TakeTypedSize(edit, horizontal ? Axis::Horizontal : Axis::Vertical,
                                  m_params->rect, temperature::TempBorderWidth(*m_params),
                                  m_display, m_context, item_frame::HeldSize::Selected)) {
        m_borderBinding.reload(m_params->rect.AreaW, m_params->rect.AreaH);
        notify(WM_EDITOR_RECTCHANGED);
    }
}

void TemperaturePage::OnCorrectionChanged()
{
    if (m_params == nullptr || m_filling)
        return;
    const std::optional<temperature::TypedCorrection> typed =
        temperature::ReadCorrection(m_correction->text());
    if (!typed)
        return;
    if (typed->clamped) {
        const QSignalBlocker quiet(m_correction);
        ShowNumber(m_correction, typed->value);
        m_correction->selectAll();
    }
    m_params->TemperatureCorrection = typed->value;
    notify(WM_EDITOR_RECTCHANGED);
}

void TemperaturePage::OnCorrectionStep(int delta)
{
    if (m_params != nullptr)
        ShowNumber(m_correction,
                   temperature::StepCorrection(m_params->TemperatureCorrection, delta));
}

void TemperaturePage::OnPlaceChanged(Place place)
{
    if (m_params == nullptr || m_filling)
        return;
    const int index = int(place);
    bool number = false;
    const int value = m_places[index]->text().toInt(&number);
    if (!number)
        return;
    temperature::PlaceField(*m_params, place) = value;
    notify(WM_EDITOR_RECTCHANGED);
}

void TemperaturePage::OnPlaceStep(Place place, int delta)
{
    if (m_params == nullptr)
        return;
    const int value = temperature::PlaceField(*m_params, place);
    ShowNumber(m_places[int(place)], temperature::StepPlace(place, value, delta));
}

void TemperaturePage::OnFontSizeTyped(const QString& text)
{
    m_fontSizeTyped = true;
    if (m_params != nullptr)
        item_frame::KeepFontSizeDigits(m_fontSize, text, m_params->FontSize);
}

void TemperaturePage::OnFontSizeCommitted()
{
    // Only a typed size is held to the range: the list's last size stays as it was chosen.
    if (m_params == nullptr || m_filling || !m_fontSizeTyped)
        return;
    m_fontSizeTyped = false;
    const int stored = m_params->FontSize;
    m_params->FontSize = item_frame::CommitFontSize(m_fontSize);
    // The glyph cells are drawn at this size: the canvas draws them anew.
    if (m_params->FontSize != stored)
        notify(WM_EDITOR_RECTCHANGED);
}

void TemperaturePage::OnBorderChecked(bool on)
{
    if (m_params == nullptr)
        return;
    SwitchBorder(m_borderBinding, on, m_params->rect.AreaW, m_params->rect.AreaH);
    m_borderButton->setEnabled(on);
    showBorderPicture();
    notify(WM_ITEM_CHANGED);
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT TemperaturePage::OnLanguageChanged(const WindowMessage& message)
{
    if (const std::optional<QString> languageName = item_frame::LanguageNameOf(message))
        m_languageName = *languageName;
    // Bound, the captions are set anew, the text editor's among them.
    if (m_params != nullptr && m_display != nullptr) {
        StoreItem();
        FillControls();
    } else {
        m_text.relabel(m_languageName);
    }
    item_frame::PassLanguageOn(m_borderBinding.editor(), message);
    return 0;
}

LRESULT TemperaturePage::OnEditorNotify(WPARAM wParam, LPARAM lParam)
{
    notify(WM_EDITOR_NOTIFY, wParam, lParam);
    return 0;
}
