#include "plugins/text/stretch_spin_box.h"
#include "plugins/text/text_page.h"

#include "controls/lists/colour_combo_box.h"
#include "platform/app_folders.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/libraries/background_library.h"
#include "plugin-api/plugin_loader.h"
#include "plugins/common/effect_picker.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/more_settings_switch.h"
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

using namespace text;

constexpr int kMoreLabelPixels = 17;

// A number field held to the range its store row allows, named after its key.
RangedNumberEdit* numberEdit(QWidget* parent, const char* name, std::string_view rangeName)
{
    auto* edit = new RangedNumberEdit(parent, rangeName);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// ---- Controls --------------------------------------------------------------------------------

void TextPage::createControls()
{
    // Side by side: the property pane is wide and low. The editor window comes last and takes
    // the width that is left.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(createRectangleGroup(), 0, Qt::AlignTop);
    row->addWidget(createEffectGroup(), 0, Qt::AlignTop);
    row->addWidget(createMoreGroup(), 0, Qt::AlignTop);
    m_moreGroup->hide();
    m_displayPicker = new CDialogEffect(this, this, &m_displayName, &m_effects.displayCode);
    m_clearPicker = new CDialogEffect(this, this, &m_clearName, &m_effects.clearCode);
}

QGroupBox* TextPage::createRectangleGroup()
{
    ItemRectangleFields::Options options;
    options.arrangement = ItemRectangleFields::Arrangement::OneColumn;
    options.apply = ItemRectangleFields::Apply::OnLeave;
    options.maxLength = std::nullopt;
    QGroupBox* group = createRectangleFields({QStringLiteral("PointX"), QStringLiteral("PointY"),
                                              QStringLiteral("AreaW"), QStringLiteral("AreaH")},
                                             options);
    QGridLayout* grid = m_rect.grid();
    m_borderCheck = new QCheckBox(group);
    m_borderCheck->setObjectName(QStringLiteral("BorderType"));
    auto* borderButton = new MenuButtonFrame(group);
    borderButton->setInteractive(false);
    m_borderButton = borderButton;
    grid->addWidget(m_borderCheck, 4, 0);
    grid->addWidget(m_borderButton, 4, 1);
    const MoreSettingsSwitch more = AddMoreSettingsSwitch(group, [this] { ToggleMoreSettings(); });
    m_moreCheck = more.check;
    m_moreLabel = more.caption;
    QFont moreFont(QStringLiteral("Arial"));
    moreFont.setPixelSize(kMoreLabelPixels);
    m_moreLabel->setFont(moreFont);
    QPalette red = m_moreLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_moreLabel->setPalette(red);
    grid->addLayout(more.row, 5, 0, 1, 2);
    connectBorderControls();
    return group;
}

QGroupBox* TextPage::createEffectGroup()
{
    RangedNumberEdit* dwell = numberEdit(this, "DwellTime", "TEX_DwellTime");
    dwell->setMaximumWidth(dwell->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    QGroupBox* group =
        m_effects.create(this, dwell, {}, [this] { postMessage(this, WM_EFFECT_CHOSEN, 0); });
    const std::pair<QWidget*, const char*> names[] = {
        {m_effects.displayList, "ShowMode"},
        {m_effects.clearList, "ClearMode"},
        {m_effects.speedList, "ShowTime"},
        {m_effects.clearSpeedList, "ClearTime"},
        {m_effects.continuousSpeedList, "ContinuousSpeed"},
        {m_effects.continuousCheck, "ContinueMove"},
        {m_effects.leftRadio, "ContinueLeft"},
        {m_effects.rightRadio, "ContinueRight"},
        {m_effects.upRadio, "ContinueUp"},
        {m_effects.endToEnd, "NeedEndToEnd"},
        {m_effects.stillCheck, "StillDisplay"},
        {m_effects.randomCheck, "RandomEffects"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));

    connect(m_effects.speedList, &QComboBox::activated, this, [this] { storeEffects(); });
    connect(m_effects.clearSpeedList, &QComboBox::activated, this, [this] { storeEffects(); });
    connect(m_effects.continuousSpeedList, &QComboBox::activated, this,
            [this](int index) { OnContinuousSpeed(index); });
    connect(dwell, &QLineEdit::editingFinished, this, [this] { OnDwellCommitted(); });
    connect(m_effects.continuousCheck, &QCheckBox::clicked, this,
            [this](bool on) { OnContinuousChecked(on); });
    connect(m_effects.leftRadio, &QRadioButton::clicked, this,
            [this] { OnContinuousDirection(kContinuousLeft); });
    connect(m_effects.rightRadio, &QRadioButton::clicked, this,
            [this] { OnContinuousDirection(kContinuousRight); });
    connect(m_effects.upRadio, &QRadioButton::clicked, this,
            [this] { OnContinuousDirection(kContinuousUp); });
    connect(m_effects.endToEnd, &QCheckBox::clicked, this, [this] {
        storeEffects();
        notify(WM_ITEM_CHANGED);
    });
    return group;
}

QGroupBox* TextPage::createMoreGroup()
{
    m_moreGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_moreGroup);
    m_hollow = new QCheckBox(m_moreGroup);
    m_hollow->setObjectName(QStringLiteral("Hollow"));
    m_stroke = new QCheckBox(m_moreGroup);
    m_stroke->setObjectName(QStringLiteral("Stroke"));
    m_strokeList = new CColourComboBox(m_moreGroup);
    m_strokeList->setObjectName(QStringLiteral("StrokeColor"));
    m_areaBackground = new QCheckBox(m_moreGroup);
    m_areaBackground->setObjectName(QStringLiteral("BackgroundColor"));
    m_backgroundList = new CColourComboBox(m_moreGroup);
    m_backgroundList->setObjectName(QStringLiteral("indexBackgroundColor"));
    m_positionLabel = new QLabel(m_moreGroup);
    m_verticalPosition = new QSpinBox(m_moreGroup);
    m_verticalPosition->setObjectName(QStringLiteral("VerticalPosition"));
    limitToStoreRange(m_verticalPosition, "TEX_VerticalPosition");
    m_stretchLabel = new QLabel(m_moreGroup);
    m_verticalStretch = new StretchSpinBox(m_moreGroup);
    m_verticalStretch->setObjectName(QStringLiteral("StretchRate"));
    limitToStoreRange(m_verticalStretch, "TEX_StretchRate");
    m_imageBackground = new QCheckBox(m_moreGroup);
    m_imageBackground->setObjectName(QStringLiteral("useBG"));
    m_imageBackgroundButton = new QPushButton(QStringLiteral("..."), m_moreGroup);
    m_imageBackgroundButton->setObjectName(QStringLiteral("BackgroundSettings"));
    grid->addWidget(m_hollow, 0, 0, 1, 2);
    grid->addWidget(m_stroke, 1, 0);
    grid->addWidget(m_strokeList, 1, 1);
    grid->addWidget(m_areaBackground, 2, 0);
    grid->addWidget(m_backgroundList, 2, 1);
    grid->addWidget(m_positionLabel, 3, 0);
    grid->addWidget(m_verticalPosition, 3, 1);
    grid->addWidget(m_stretchLabel, 4, 0);
    grid->addWidget(m_verticalStretch, 4, 1);
    grid->addWidget(m_imageBackground, 5, 0);
    grid->addWidget(m_imageBackgroundButton, 5, 1);

    // Each option goes into the bound block at once.
    auto store = [this](auto write) {
        return [this, write](auto value) {
            if (m_params == nullptr || m_filling)
                return;
            write(*m_params, value);
            enableOptionControls();
            notify(WM_ITEM_CHANGED);
        };
    };
    connect(m_hollow, &QCheckBox::clicked, this,
            store([](TextItemParams& p, bool on) { p.Hollow = on ? 1 : 0; }));
    connect(m_stroke, &QCheckBox::clicked, this,
            store([](TextItemParams& p, bool on) { p.Stroke = on ? 1 : 0; }));
    connect(m_strokeList, &QComboBox::activated, this,
            store([](TextItemParams& p, int index) { p.StrokeColor = index; }));
    connect(m_areaBackground, &QCheckBox::clicked, this,
            store([](TextItemParams& p, bool on) { p.BackgroundColor = on ? 1 : 0; }));
    connect(m_backgroundList, &QComboBox::activated, this,
            store([](TextItemParams& p, int index) { p.indexBackgroundColor = index; }));
    connect(m_verticalPosition, &QSpinBox::valueChanged, this, [this] { OnVerticalChanged(); });
    connect(m_verticalStretch, &QSpinBox::valueChanged, this, [this] { OnVerticalChanged(); });
    connect(m_imageBackground, &QCheckBox::clicked, this,
            [this](bool on) { OnImageBackgroundChecked(on); });
    connect(m_imageBackgroundButton, &QPushButton::clicked, this,
            [this] { OnImageBackgroundButton(); });
    return m_moreGroup;
}
