#include "plugins/calendar/calendar_page.h"

#include "controls/buttons/menu_button.h"
#include "controls/lists/colour_combo_box.h"
#include "controls/user_prompts.h"

#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/calendar/calendar_form.h"
#include "plugins/calendar/festival_list_dialog.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/item_frame/editor/clock_colour_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "plugins/item_frame/editor/clock_editor_rules.h"
#include "plugins/item_frame/editor/pending_entries_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <optional>

namespace {

QCheckBox* newCheck(QWidget* parent, int id)
{
    auto* check = new QCheckBox(parent);
    item_frame::NameControl(check, id);
    return check;
}

// The rectangle the four fields hold; none while one of them holds no number.
std::optional<ItemRect> typedRectangle(const ItemRectangleFields& fields)
{
    int values[4] = {};
    const QLineEdit* edits[] = {fields.pointX(), fields.pointY(), fields.areaW(), fields.areaH()};
    for (int i = 0; i < 4; ++i) {
        bool number = false;
        values[i] = edits[i]->text().toInt(&number);
        if (!number)
            return std::nullopt;
    }
    return ItemRect{values[0], values[1], values[2], values[3]};
}

bool sameRectangle(const ItemRect& a, const ItemRect& b)
{
    return a.PointX == b.PointX && a.PointY == b.PointY && a.AreaW == b.AreaW && a.AreaH == b.AreaH;
}

} // namespace

CalendarPage::CalendarPage(QWidget* parent, QWidget* notify, const QStringList& faces)
    : CalendarPage(parent, notify, faces, desktopPrompts())
{}

CalendarPage::CalendarPage(QWidget* parent, QWidget* notify, const QStringList& faces,
                           UserPrompts& prompts, FestivalListOpener openFestivals)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::PassOn)
    , m_prompts(prompts)
    , m_openFestivals(std::move(openFestivals))
    , m_faces(item_frame::AllFontFaces(faces))
{
    if (!m_openFestivals) {
        m_openFestivals = [this](QWidget* parent, const LanguageTexts& texts,
                                 CalendarItemParams& item, int colorType) {
            return RunFestivalListDialog(parent, texts, item, colorType, m_prompts);
        };
    }
    createControls();
    onMessage(kEditorLanguageMessage, &CalendarPage::OnLanguageChanged);
}

CalendarPage::~CalendarPage() = default;

void CalendarPage::createControls()
{
    // Side by side: the property pane is wide and low.
    auto* layout = new QHBoxLayout(this);
    // The calendar takes its rectangle as a whole when one of the fields is left.
    const ItemRectangleFields::Handlers rectHandlers{[](QLineEdit*, bool) {},
                                                     [](QLineEdit*, bool) {}, [] {}};
    const std::array<QString, 4> rectNames = {QStringLiteral("3027"), QStringLiteral("3028"),
                                              QStringLiteral("3029"), QStringLiteral("3030")};
    QGroupBox* rectGroup = m_rect.create(this, rectNames, rectHandlers);
    m_borderCheck = new QCheckBox(rectGroup);
    m_borderButton = new CMenuButton(rectGroup);
    item_frame::NameControl(m_borderCheck, 2034);
    item_frame::NameControl(m_borderButton, 2031);
    m_rect.grid()->addWidget(m_borderCheck, 2, 0, 1, 2);
    m_rect.grid()->addWidget(m_borderButton, 2, 2, 1, 2);
    layout->addWidget(rectGroup, 0, Qt::AlignTop);
    layout->addWidget(createCalendarGroup(), 0, Qt::AlignTop);
    layout->addWidget(createFontGroup(), 0, Qt::AlignTop);
    layout->addStretch();
    connectRecordControls();
    enableControls();
}

QGroupBox* CalendarPage::createCalendarGroup()
{
    m_calendarGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_calendarGroup);
    m_showStemsAndBranches = newCheck(m_calendarGroup, 2035);
    m_showLunarDate = newCheck(m_calendarGroup, 2036);
    m_showSolarTerm = newCheck(m_calendarGroup, 2037);
    m_stemsAndBranchesColour = item_frame::NewColourList(m_calendarGroup, 2038);
    m_lunarDateColour = item_frame::NewColourList(m_calendarGroup, 2039);
    m_solarTermColour = item_frame::NewColourList(m_calendarGroup, 2040);
    QCheckBox* shows[] = {m_showStemsAndBranches, m_showLunarDate, m_showSolarTerm};
    CColourComboBox* colours[] = {m_stemsAndBranchesColour, m_lunarDateColour, m_solarTermColour};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(shows[row], row, 0);
        grid->addWidget(colours[row], row, 2);
    }
    m_showText = newCheck(m_calendarGroup, 2041);
    m_text = new QLineEdit(m_calendarGroup);
    item_frame::NameControl(m_text, 10001);
    m_textColour = item_frame::NewColourList(m_calendarGroup, 2042);
    grid->addWidget(m_showText, 3, 0);
    grid->addWidget(m_text, 3, 1);
    grid->addWidget(m_textColour, 3, 2);
    m_languageLabel = new QLabel(m_calendarGroup);
    m_language = item_frame::NewTextList(m_calendarGroup, 2045);
    // The glyph sets the controller draws: simplified and traditional characters.
    m_language->addEntriesLater({QStringLiteral("简体"), QStringLiteral("繁体")});
    m_showTypeLabel = new QLabel(m_calendarGroup);
    m_showType = item_frame::NewTextList(m_calendarGroup, 2043);
    m_showFestivals = newCheck(m_calendarGroup, 2044);
    m_festivalList = new QPushButton(m_calendarGroup);
    item_frame::NameControl(m_festivalList, 10004);
    grid->addWidget(m_languageLabel, 4, 0);
    grid->addWidget(m_language, 4, 1, 1, 2);
    grid->addWidget(m_showTypeLabel, 5, 0);
    grid->addWidget(m_showType, 5, 1, 1, 2);
    grid->addWidget(m_showFestivals, 6, 0);
    grid->addWidget(m_festivalList, 6, 1, 1, 2);
    return m_calendarGroup;
}

QGroupBox* CalendarPage::createFontGroup()
{
    m_fontGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_fontGroup);
    m_face = item_frame::NewTextList(m_fontGroup, 10002);
    m_face->addEntriesLater(m_faces);
    m_fontSizeLabel = new QLabel(m_fontGroup);
    m_fontSize = item_frame::NewTextList(m_fontGroup, 4011);
    for (int size : calendar::CalendarFontSizes())
        m_fontSize->addItem(QString::number(size), size);
    m_bold = item_frame::NewStyleButton(m_fontGroup, QStringLiteral("B"), false, false);
    m_underline = item_frame::NewStyleButton(m_fontGroup, QStringLiteral("U"), false, true);
    item_frame::NameControl(m_bold, 1035);
    item_frame::NameControl(m_underline, 1040);
    grid->addWidget(m_face, 0, 0, 1, 2);
    grid->addWidget(m_fontSizeLabel, 1, 0);
    grid->addWidget(m_fontSize, 1, 1);
    grid->addWidget(m_bold, 2, 0);
    grid->addWidget(m_underline, 2, 1);
    return m_fontGroup;
}

void CalendarPage::connectRecordControls()
{
    // Each control writes its value into the bound record at once and tells the program.
    auto store = [this](auto&& write) {
        return [this, write](auto value) {
            if (m_params != nullptr && !m_filling) {
                write(*m_params, value);
                enableControls();
                changed();
            }
        };
    };
    using P = CalendarItemParams;
    connect(m_showStemsAndBranches, &QCheckBox::toggled, this,
            store([](P& p, bool on) { p.useStemsAndBranches = on ? 1 : 0; }));
    connect(m_showLunarDate, &QCheckBox::toggled, this,
            store([](P& p, bool on) { p.useLunarDate = on ? 1 : 0; }));
    connect(m_showSolarTerm, &QCheckBox::toggled, this,
            store([](P& p, bool on) { p.useSolarTerm = on ? 1 : 0; }));
    connect(m_showText, &QCheckBox::toggled, this,
            store([](P& p, bool on) { p.useText = on ? 1 : 0; }));
    connect(m_stemsAndBranchesColour, &QComboBox::activated, this,
            store([](P& p, int i) { p.nStemsAndBranchesColor = i; }));
    connect(m_lunarDateColour, &QComboBox::activated, this,
            store([](P& p, int i) { p.nLunarDateColor = i; }));
    connect(m_solarTermColour, &QComboBox::activated, this,
            store([](P& p, int i) { p.nSolarTermColor = i; }));
    connect(m_textColour, &QComboBox::activated, this,
            store([](P& p, int i) { p.nTextColor = i; }));
    connect(m_language, &QComboBox::activated, this, store([](P& p, int i) { p.nLanguage = i; }));
    connect(m_showType, &QComboBox::activated, this, store([](P& p, int i) { p.nShowType = i; }));
    connect(m_face, &QComboBox::textActivated, this,
            store([](P& p, const QString& face) { p.fontName = face; }));
    connect(m_fontSize, &QComboBox::activated, this,
            store([this](P& p, int i) { p.nFontSize = m_fontSize->itemData(i).toInt(); }));
    connect(m_bold, &QPushButton::toggled, this,
            store([](P& p, bool on) { p.bBold = on ? 1 : 0; }));
    connect(m_underline, &QPushButton::toggled, this,
            store([](P& p, bool on) { p.bUnderline = on ? 1 : 0; }));
    // The text is taken as it is typed, and shown on the canvas at once.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_params != nullptr && !m_filling) {
            m_params->text = text;
            changed();
        }
    });
    for (RangedNumberEdit* edit :
         {m_rect.pointX(), m_rect.pointY(), m_rect.areaW(), m_rect.areaH()})
        connect(edit, &QLineEdit::editingFinished, this, [this] { OnRectangleEdited(); });
    connect(m_showFestivals, &QCheckBox::clicked, this, [this](bool on) { OnFestivalChecked(on); });
    connect(m_festivalList, &QPushButton::clicked, this, [this] { OnFestivalList(); });
    connectBorderControls();
}

const LanguageTexts* CalendarPage::texts() const
{
    return m_display != nullptr ? m_display->pLanguageTable : nullptr;
}

void CalendarPage::applyTexts()
{
    if (texts() == nullptr)
        return;
    const LanguageTexts& t = *texts();
    applyRectangleTexts(t);
    m_calendarGroup->setTitle(t.GetText(u"NongliParams"));
    m_showStemsAndBranches->setText(t.GetText(u"Tiangan"));
    m_showLunarDate->setText(t.GetText(u"Nongli"));
    m_showSolarTerm->setText(t.GetText(u"Jieqi"));
    m_showText->setText(t.GetText(u"FixedText"));
    m_languageLabel->setText(t.GetText(u"SelectLanguage"));
    m_showTypeLabel->setText(t.GetText(u"ShowType"));
    m_showFestivals->setText(t.GetText(u"Festival"));
    m_festivalList->setText(t.GetText(u"FestivalList"));
    m_fontGroup->setTitle(t.GetText(u"Font"));
    m_fontSizeLabel->setText(t.GetText(u"FontSize"));
    const int layout = m_showType->currentIndex();
    m_showType->clear();
    m_showType->addItems({t.GetText(u"SingleLine"), t.GetText(u"MultiLine")});
    m_showType->setCurrentIndex(layout);
    if (m_params != nullptr)
        fillColourLists();
}

void CalendarPage::fillColourLists()
{
    const std::pair<CColourComboBox*, int> lists[] = {
        {m_stemsAndBranchesColour, m_params->nStemsAndBranchesColor},
        {m_lunarDateColour, m_params->nLunarDateColor},
        {m_solarTermColour, m_params->nSolarTermColor},
        {m_textColour, m_params->nTextColor}};
    for (const auto& [list, stored] : lists)
        item_frame::fillClockColourList(list, stored, m_display->nColorType, *texts());
}

void CalendarPage::FillControls()
{
    m_face->addPendingEntries();
    m_language->addPendingEntries();
    m_filling = true;
    CalendarItemParams& p = *m_params;
    applyTexts();
    m_rect.setEditable(!rectangleLocked());
    reloadRectangle();
    m_borderCheck->setChecked(p.border.BorderType != 0);
    m_showStemsAndBranches->setChecked(p.useStemsAndBranches != 0);
    m_showLunarDate->setChecked(p.useLunarDate != 0);
    m_showSolarTerm->setChecked(p.useSolarTerm != 0);
    m_showText->setChecked(p.useText != 0);
    m_showFestivals->setChecked(p.useFestivals != 0);
    m_text->setText(p.text);
    m_face->setCurrentIndex(calendar::SelectCalendarFace(m_faces, p.fontName));
    m_fontSize->setCurrentIndex(m_fontSize->findData(p.nFontSize));
    m_bold->setChecked(p.bBold != 0);
    m_underline->setChecked(p.bUnderline != 0);
    m_language->setCurrentIndex(p.nLanguage);
    m_showType->setCurrentIndex(p.nShowType);
    m_filling = false;
}

void CalendarPage::enableControls()
{
    const bool bound = m_params != nullptr;
    m_borderButton->setEnabled(bound && m_params->border.BorderType != 0);
    if (!bound)
        return;
    m_stemsAndBranchesColour->setEnabled(m_params->useStemsAndBranches != 0);
    m_lunarDateColour->setEnabled(m_params->useLunarDate != 0);
    m_solarTermColour->setEnabled(m_params->useSolarTerm != 0);
    m_text->setEnabled(m_params->useText != 0);
    m_textColour->setEnabled(m_params->useText != 0);
    m_festivalList->setEnabled(m_params->useFestivals != 0);
}

bool CalendarPage::rectangleLocked() const
{
    return m_display == nullptr || m_display->m_ScreenType != 0;
}

void CalendarPage::LoadItem(CalendarItemParams* params, RegionDisplayInfo* display,
                            RegionContext* context)
{
    bind(params, display, context);
    if (params == nullptr || display == nullptr || context == nullptr || texts() == nullptr) {
        // The fields show what the record holds, so that storing takes nothing of another item.
        if (params != nullptr)
            reloadRectangle();
        enableControls();
        return;
    }
    FillControls();
    bindBorder();
    enableControls();
}

int CalendarPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    // A rectangle typed but not yet confirmed goes through the same check as a confirmed one,
    // so that the record never holds one the screen cannot show.
    const std::optional<ItemRect> typed = typedRectangle(m_rect);
    if (!rectangleLocked() && typed && !sameRectangle(*typed, m_params->rect)) {
        calendar::CommitTypedRectangle(*m_params, *typed, m_display, m_context);
        reloadRectangle();
    }
    m_borderBinding.store();
    m_borderBinding.copyBack();
    return 0;
}

void CalendarPage::changed()
{
    notify(WM_ITEM_CHANGED);
}

void CalendarPage::OnRectangleEdited()
{
    // A field loses the focus, and so reports itself left, also when loading disables it.
    if (m_params == nullptr || m_filling || rectangleLocked())
        return;
    const ItemRect typed = typedRectangle(m_rect).value_or(m_params->rect);
    calendar::CommitTypedRectangle(*m_params, typed, m_display, m_context);
    reloadRectangle();
    m_borderBinding.reload(m_params->rect.AreaW, m_params->rect.AreaH);
    notify(WM_EDITOR_RECTCHANGED);
}

void CalendarPage::OnFestivalChecked(bool on)
{
    if (m_params == nullptr)
        return;
    if (calendar::SwitchFestivals(*m_params, on)) {
        openFestivalList();
        calendar::FinishFirstFestivalList(*m_params);
    }
    enableControls();
    changed();
}

void CalendarPage::OnFestivalList()
{
    if (m_params != nullptr && openFestivalList())
        changed();
}

bool CalendarPage::openFestivalList()
{
    if (texts() == nullptr)
        return false;
    m_openFestivals(this, *texts(), *m_params, m_display->nColorType);
    return true;
}

void CalendarPage::OnBorderChecked(bool on)
{
    if (m_params == nullptr)
        return;
    m_borderBinding.reload(m_params->rect.AreaW, m_params->rect.AreaH);
    m_borderBinding.setEnabled(on);
    if (!on && m_borderBinding.editor() != nullptr)
        m_borderBinding.editor()->hide();
    m_borderBinding.store();
    enableControls();
    showBorderPicture();
    // A border takes room inside the area: the area may have to be placed anew, unless the
    // screen keeps its areas where they are.
    const ItemRect before = m_params->rect;
    if (!rectangleLocked())
        calendar::CommitTypedRectangle(*m_params, typedRectangle(m_rect).value_or(before),
                                       m_display, m_context);
    if (!sameRectangle(before, m_params->rect)) {
        reloadRectangle();
        m_borderBinding.reload(m_params->rect.AreaW, m_params->rect.AreaH);
        notify(WM_EDITOR_RECTCHANGED);
    }
    changed();
}

LRESULT CalendarPage::OnLanguageChanged(const WindowMessage& message)
{
    StoreItem();
    m_filling = true;
    applyTexts();
    m_filling = false;
    item_frame::PassLanguageOn(m_borderBinding.editor(), message);
    return 0;
}

LRESULT CalendarPage::OnBorderChanged(WPARAM, LPARAM)
{
    if (m_params != nullptr) {
        m_borderBinding.copyBack();
        showBorderPicture();
        changed();
    }
    return 0;
}
