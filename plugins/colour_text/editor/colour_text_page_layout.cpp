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
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/common/speed_list.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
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

namespace {

using namespace colour_text;

using item_frame::NameControl;
using item_frame::Named;

constexpr int kThresholdIds[] = {3041, 3042, 3043};

constexpr int kChannelLabelIds[] = {3044, 3045, 3046};

constexpr int kTextHeightPixels = 96;

// A number field held to the range the area's store keeps its field in, so that a value the
// field takes survives the next load.
RangedNumberEdit* numberEdit(QWidget* parent, int id, std::string_view rangeName)
{
    return Named(new RangedNumberEdit(parent, rangeName), id);
}

} // namespace

// ---- Controls --------------------------------------------------------------------------------

void ColourTextPage::createControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    m_text = Named(new CAutoRichEditCtrl(this), 3000);
    m_formatBar = new ColourTextFormatBar(this, m_text);
    column->addWidget(m_formatBar);
    m_text->setMaxCharacters(kMaxTextCharacters);
    m_text->setMinimumHeight(kTextHeightPixels);
    QPalette black = m_text->palette();
    black.setColor(QPalette::Base, Qt::black);
    m_text->setPalette(black);
    column->addWidget(m_text, 1);
    m_hiddenText = Named(new CAutoRichEditCtrl(this), 3001);
    m_hiddenText->hide();
    auto* groups = new QHBoxLayout;
    groups->addWidget(createRectangleGroup(), 0, Qt::AlignTop);
    groups->addWidget(createEffectGroup(), 0, Qt::AlignTop);
    groups->addWidget(createBackgroundGroup(), 0, Qt::AlignTop);
    groups->addStretch(1);
    column->addLayout(groups);
    resetTextFormat();
    connectControls();
}

QGroupBox* ColourTextPage::createRectangleGroup()
{
    const ItemRectangleFields::Handlers handlers{
        [](QLineEdit*, bool) {}, [this](QLineEdit* edit, bool) { OnNumberCommitted(edit); }, [] {}};
    QGroupBox* group = m_rect.create(this,
                                     {QStringLiteral("3027"), QStringLiteral("3028"),
                                      QStringLiteral("3029"), QStringLiteral("3030")},
                                     handlers);
    NameControl(group, 2027);
    const ItemBorderControls border = AddBorderControls(m_rect, 2034, 2031);
    m_borderCheck = border.check;
    m_borderButton = border.button;
    m_pagesLabel = Named(new QLabel(group), 3051);
    m_pages = numberEdit(group, 3047, "CW_Pages");
    m_hollow = Named(new QCheckBox(group), 2032);
    m_stroke = Named(new QCheckBox(group), 2033);
    m_strokeList = item_frame::NewColourList(group, 2035);
    QGridLayout* grid = m_rect.grid();
    grid->addWidget(m_pagesLabel, 3, 0);
    grid->addWidget(m_pages, 3, 1);
    grid->addWidget(m_hollow, 3, 2, 1, 2);
    grid->addWidget(m_stroke, 4, 0, 1, 2);
    grid->addWidget(m_strokeList, 4, 2, 1, 2);
    return group;
}

QGroupBox* ColourTextPage::createEffectGroup()
{
    m_effectGroup = Named(new QGroupBox(this), 3025);
    QGroupBox* g = m_effectGroup;
    m_effectLabel = Named(new QLabel(g), 3061);
    m_effectList = Named(new EffectListBox(g, [this] { FillEffectList(); }), 2036);
    m_speedLabel = Named(new QLabel(g), 2026);
    m_speedList = Named(new QComboBox(g), 3032);
    m_dwellLabel = Named(new QLabel(g), 2024);
    m_delay = numberEdit(g, 3031, "CW_Delay");
    m_secLabel = Named(new QLabel(g), 2025);
    m_playTimesCheck = Named(new QCheckBox(g), 3039);
    m_playTimes = numberEdit(g, 3040, "CW_PlayTimes");
    // Shown once the effect movie has started.
    m_combinationButton = Named(new MenuButtonFrame(g), 3007);
    m_combinationButton->setInteractive(false);
    m_combinationButton->hide();
    auto* grid = new QGridLayout(g);
    grid->addWidget(m_effectLabel, 0, 0);
    grid->addWidget(m_effectList, 0, 1, 1, 2);
    grid->addWidget(m_speedLabel, 1, 0);
    grid->addWidget(m_speedList, 1, 1, 1, 2);
    grid->addWidget(m_dwellLabel, 2, 0);
    grid->addWidget(m_delay, 2, 1);
    grid->addWidget(m_secLabel, 2, 2);
    grid->addWidget(m_playTimesCheck, 3, 0);
    grid->addWidget(m_playTimes, 3, 1);
    grid->addWidget(m_combinationButton, 4, 0, 1, 3);
    return g;
}

QGroupBox* ColourTextPage::createBackgroundGroup()
{
    m_backgroundGroup = Named(new QGroupBox(this), 3062);
    QGroupBox* g = m_backgroundGroup;
    m_backgroundCheck = Named(new QCheckBox(g), 2037);
    m_libraryButton = Named(new MenuButtonFrame(g), 2038);
    m_thresholdLabel = Named(new QLabel(g), 3048);
    m_filterCheck = Named(new QCheckBox(g), 2039);
    m_filterList = item_frame::NewColourList(g, 2040);
    auto* grid = new QGridLayout(g);
    grid->addWidget(m_backgroundCheck, 0, 0, 1, 2);
    grid->addWidget(m_libraryButton, 0, 2);
    grid->addWidget(m_thresholdLabel, 1, 0, 1, 3);
    const char* letters[] = {"R", "G", "B"};
    const char* colours[] = {"red", "green", "blue"};
    for (int channel = 0; channel < 3; ++channel) {
        auto* label =
            Named(new QLabel(QString::fromLatin1(letters[channel]), g), kChannelLabelIds[channel]);
        label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colours[channel])));
        auto* slider = Named(new QSlider(Qt::Horizontal, g), kThresholdIds[channel]);
        slider->setRange(0, 255);
        slider->setEnabled(false);
        m_channelLabels[std::size_t(channel)] = label;
        m_thresholds[std::size_t(channel)] = slider;
        grid->addWidget(label, 2 + channel, 0);
        grid->addWidget(slider, 2 + channel, 1, 1, 2);
    }
    m_filterCheck->setEnabled(false);
    grid->addWidget(m_filterCheck, 5, 0, 1, 2);
    grid->addWidget(m_filterList, 5, 2);
    return g;
}

void ColourTextPage::connectControls()
{
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{m_rect.pointX(), m_rect.pointY(),
                                                             m_pages, m_delay, m_playTimes})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { OnNumberCommitted(edit); });
    connectBorderControls();
    connect(m_hollow, &QCheckBox::clicked, this, [this](bool on) {
        if (m_params == nullptr)
            return;
        m_params->Hollow = on ? 1 : 0;
        notify(WM_ITEM_CHANGED);
    });
    connect(m_stroke, &QCheckBox::clicked, this, [this](bool on) {
        if (m_params == nullptr)
            return;
        m_params->Stroke = on ? 1 : 0;
        m_strokeList->setEnabled(on);
        notify(WM_ITEM_CHANGED);
    });
    connect(m_strokeList, &QComboBox::activated, this, [this](int index) {
        if (m_params == nullptr)
            return;
        m_params->StrokeColor = index;
        notify(WM_ITEM_CHANGED);
    });
    connect(m_effectList, &QComboBox::activated, this,
            [this](int index) { OnEffectChosen(index); });
    connect(m_combinationButton, &QPushButton::clicked, this, [this] { OnCombinationButton(); });
    connect(m_playTimesCheck, &QCheckBox::clicked, this, [this](bool on) {
        m_playTimes->setEnabled(on);
        if (m_params != nullptr)
            m_params->EnablePlayTimes = on ? 1 : 0;
    });
    connect(m_backgroundCheck, &QCheckBox::clicked, this, [this] {
        refreshBackgroundControls();
        notify(WM_EDITOR_NOTIFY, WPARAM(-1));
    });
    connect(m_libraryButton, &QPushButton::clicked, this, [this] { OnBackgroundLibraryButton(); });
    connect(m_filterCheck, &QCheckBox::clicked, this, [this](bool on) { OnFilterChecked(on); });
    connect(m_filterList, &QComboBox::activated, this, [this](int index) {
        m_filterIndex = index;
        notify(WM_EDITOR_NOTIFY, WPARAM(-1));
    });
    for (QSlider* slider : m_thresholds)
        connect(slider, &QSlider::sliderReleased, this,
                [this] { notify(WM_EDITOR_NOTIFY, WPARAM(-1)); });

    connect(m_text, &QTextEdit::textChanged, this, [this] { OnTextChanged(); });
}
