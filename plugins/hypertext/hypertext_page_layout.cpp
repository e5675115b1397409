#include "plugins/hypertext/hypertext_page.h"

#include "controls/user_prompts.h"
#include "platform/app_folders.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/common/effect_picker.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/more_settings_switch.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/common/speed_list.h"
#include "plugins/hypertext/hypertext_pages.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"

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

using namespace hypertext;

using item_frame::NameControl;
using item_frame::Named;

constexpr int kThresholdIds[] = {7007, 7009, 7010};

constexpr int kSwatchIds[] = {2028, 2032, 2033};

// The sliders' positions before an area is bound.
constexpr int kInitialThresholds[] = {35, 127, 127};

constexpr int kMoreLabelPixels = 17;

} // namespace

// ---- Controls --------------------------------------------------------------------------------

void HypertextPage::createControls()
{
    // The groups side by side: the property pane is wide and low. The colour filter, when shown,
    // pushes the page list to the right.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(createRectangleGroup(), 0, Qt::AlignTop);
    row->addWidget(createEffectGroup(), 0, Qt::AlignTop);
    row->addWidget(createFilterGroup(), 0, Qt::AlignTop);
    row->addWidget(createPageGroup(), 1);
    offerColourFilter(false);
    connectEffectControls();
}

QGroupBox* HypertextPage::createRectangleGroup()
{
    const auto committed = [this](QLineEdit* edit, bool) { OnPositionCommitted(edit); };
    ItemRectangleFields::Options options;
    options.apply = ItemRectangleFields::Apply::OnLeave;
    QGroupBox* group = m_rect.create(this,
                                     {QStringLiteral("5007"), QStringLiteral("5008"),
                                      QStringLiteral("5009"), QStringLiteral("5010")},
                                     {committed, committed, [] {}}, options);
    NameControl(group, 2027);
    const ItemBorderControls border = AddBorderControls(m_rect, 2034, 2031);
    m_borderCheck = border.check;
    m_borderButton = border.button;
    const MoreSettingsSwitch more = AddMoreSettingsSwitch(group, [this] { ToggleMoreSettings(); });
    m_moreCheck = Named(more.check, 2046);
    m_moreLabel = Named(more.caption, 2063);
    QFont moreFont = m_moreLabel->font();
    moreFont.setPixelSize(kMoreLabelPixels);
    m_moreLabel->setFont(moreFont);
    m_moreLabel->setStyleSheet(QStringLiteral("color: red"));
    m_rect.grid()->addLayout(more.row, 3, 0, 1, 4);
    connectBorderControls();
    return group;
}

QGroupBox* HypertextPage::createEffectGroup()
{
    auto* dwell = new RangedNumberEdit(this, "HYP_dwellTime");
    dwell->setMaxLength(5);
    QGroupBox* group = m_effects.create(this, dwell, {.speedUnits = true, .dwellWithLists = true},
                                        [this] { postMessage(this, WM_EFFECT_CHOSEN, 0); });
    const std::pair<QWidget*, int> ids[] = {{group, 2026},
                                            {m_effects.displayLabel, 2020},
                                            {m_effects.clearLabel, 2022},
                                            {m_effects.dwellLabel, 2024},
                                            {m_effects.speedUnit, 2021},
                                            {m_effects.clearSpeedUnit, 2023},
                                            {m_effects.secLabel, 2025},
                                            {m_effects.continuousSpeedLabel, 2048},
                                            {m_effects.speedLabel, 2058},
                                            {m_effects.clearSpeedLabel, 2059},
                                            {m_effects.displayList, 2055},
                                            {m_effects.clearList, 2056},
                                            {m_effects.speedList, 5012},
                                            {m_effects.clearSpeedList, 5011},
                                            {m_effects.continuousSpeedList, 2057},
                                            {dwell, 5013},
                                            {m_effects.stillCheck, 2047},
                                            {m_effects.randomCheck, 2043},
                                            {m_effects.continuousCheck, 2045},
                                            {m_effects.leftRadio, 2060},
                                            {m_effects.rightRadio, 2061},
                                            {m_effects.upRadio, 2062},
                                            {m_effects.endToEnd, 2038}};
    for (const auto& [control, id] : ids)
        NameControl(control, id);
    return group;
}

QGroupBox* HypertextPage::createPageGroup()
{
    m_pageGroup = Named(new QGroupBox(this), 5014);
    m_pageList = Named(new QListWidget(m_pageGroup), 5002);
    m_addButton = Named(new QPushButton(m_pageGroup), 5003);
    m_deleteButton = Named(new QPushButton(m_pageGroup), 5004);
    m_upButton = Named(new QPushButton(m_pageGroup), 5005);
    m_downButton = Named(new QPushButton(m_pageGroup), 5006);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_addButton, m_deleteButton, m_upButton, m_downButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout(m_pageGroup);
    row->addWidget(m_pageList, 1);
    row->addLayout(buttons);

    m_addMenu = new QMenu(this);
    m_addMenu->setObjectName(QStringLiteral("5003menu"));
    m_addMenu->addAction(QString(), this, [this] { AddNewRichTextPage(); })
        ->setObjectName(QStringLiteral("32778"));
    m_addMenu->addAction(QString(), this, [this] { AddRichTextPage(); })
        ->setObjectName(QStringLiteral("32774"));
    m_addMenu->addAction(QString(), this, [this] { AddPicture(); })
        ->setObjectName(QStringLiteral("32779"));

    connect(m_pageList, &QListWidget::currentRowChanged, this,
            [this](int row) { OnPageSelected(row); });
    connect(m_pageList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnPageActivated(m_pageList->row(item)); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { OnAddButton(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { OnDeletePage(); });
    connect(m_upButton, &QPushButton::clicked, this, [this] { OnMovePage(-1); });
    connect(m_downButton, &QPushButton::clicked, this, [this] { OnMovePage(1); });
    return m_pageGroup;
}

QGroupBox* HypertextPage::createFilterGroup()
{
    m_filterGroup = Named(new QGroupBox(this), 5015);
    auto* grid = new QGridLayout(m_filterGroup);
    const Qt::GlobalColor swatches[] = {Qt::red, Qt::green, Qt::blue};
    for (int channel = 0; channel < 3; ++channel) {
        auto* swatch = Named(new QLabel(m_filterGroup), kSwatchIds[channel]);
        swatch->setAutoFillBackground(true);
        swatch->setMinimumSize(16, 16);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, swatches[channel]);
        swatch->setPalette(palette);
        auto* slider = Named(new QSlider(Qt::Horizontal, m_filterGroup), kThresholdIds[channel]);
        slider->setRange(0, 255);
        slider->setValue(kInitialThresholds[channel]);
        m_thresholds[std::size_t(channel)] = slider;
        grid->addWidget(swatch, channel, 0);
        grid->addWidget(slider, channel, 1);
        connect(slider, &QSlider::valueChanged, this,
                [this, channel](int value) { OnThresholdMoved(channel, value); });
    }
    return m_filterGroup;
}

void HypertextPage::connectEffectControls()
{
    connect(m_effects.speedList, &QComboBox::activated, this, [this] { storeShownPage(); });
    connect(m_effects.clearSpeedList, &QComboBox::activated, this, [this] { storeShownPage(); });
    connect(m_effects.continuousSpeedList, &QComboBox::activated, this,
            [this](int index) { OnContinuousSpeed(index); });
    connect(m_effects.dwell, &QLineEdit::editingFinished, this, [this] { OnDwellCommitted(); });
    connect(m_effects.continuousCheck, &QCheckBox::clicked, this,
            [this](bool on) { OnContinuousChecked(on); });
    connect(m_effects.leftRadio, &QRadioButton::clicked, this,
            [this] { OnContinuousDirection(MoveDirection::Left); });
    connect(m_effects.rightRadio, &QRadioButton::clicked, this,
            [this] { OnContinuousDirection(MoveDirection::Right); });
    connect(m_effects.upRadio, &QRadioButton::clicked, this,
            [this] { OnContinuousDirection(MoveDirection::Up); });
}
