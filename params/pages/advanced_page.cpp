#include "params/pages/advanced_page.h"

#include "controls/colour_label.h"
#include "controls/lists/fill_combo_box.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/params_send.h"
#include "protocol/packet_type.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int kGhostingMin = 1;
constexpr int kGhostingMax = 255;
constexpr int kOptimizeMin = 1;
constexpr int kOptimizeMax = 16;
// The entry the default refresh frequency is found by.
constexpr char16_t kDefaultFrequencyText[] = u"200HZ";

QComboBox* makeCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QSlider* makeSlider(QWidget* parent, int minimum, int maximum, int position)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setTickInterval(1);
    slider->setValue(position);
    return slider;
}

// Refills a combo in the current language, keeping its selection.
void refill(QComboBox* combo, const QStringList& texts)
{
    const int chosen = combo->currentIndex();
    combo->clear();
    combo->addItems(texts);
    combo->setCurrentIndex(chosen);
}

void refill(QComboBox* combo, QStringView listKey)
{
    const int chosen = combo->currentIndex();
    combo->clear();
    FillComboBox(languageTextList(listKey), combo);
    combo->setCurrentIndex(chosen);
}

} // namespace

void ApplyDefaultAdvancedSettings(ScreenInfo& params, int frequencyPosition)
{
    params.dataMirror = 0;
    params.frequencyIndex = frequencyPosition;
    params.buttonSetting = 0;
    params.buttonSetting2 = 0;
    params.clockDelay = 0;
    params.disableBrightnessAdjustment = 0;
    params.ghosting = CAdvancedPage::kDefaultGhosting;
    params.optimize = CAdvancedPage::kDefaultOptimize;
}

CAdvancedPage::CAdvancedPage(ParamWizardAccess& wizard)
    : QWidget(&wizard.wizardWindow())
    , MessageWindow(this)
    , m_wizard(wizard)
    , m_params(wizard.params())
{
    m_useDefault = new QCheckBox(this);
    m_memoryLabel = new QLabel(this);
    m_memory = makeCombo(this);
    m_use138 = new QCheckBox(this);
    m_dataMirrorLabel = new QLabel(this);
    m_dataMirror = makeCombo(this);
    m_disableBrightness = new QCheckBox(this);
    m_button1Label = new QLabel(this);
    m_button1 = makeCombo(this);
    m_frequencyLabel = new QLabel(this);
    m_frequency = makeCombo(this);
    m_button2Label = new QLabel(this);
    m_button2 = makeCombo(this);
    m_signalDelayLabel = new QLabel(this);
    m_signalDelay = makeCombo(this);
    m_ghostingLabel = new QLabel(this);
    m_ghosting = makeSlider(this, kGhostingMin, kGhostingMax, kDefaultGhosting);
    m_optimizeLabel = new QLabel(this);
    m_optimize = makeSlider(this, kOptimizeMin, kOptimizeMax, kDefaultOptimize);
    m_speedFirst = new QLabel(this);
    m_balanced = new QLabel(this);
    m_brightnessFirst = new QLabel(this);
    m_send = new QPushButton(this);
    m_send->setAutoDefault(false);
    m_status = new CColourLabel(this);
    m_buttons = makeWizardButtons(wizard, this, kPrevButton | kNextButton | kFinishButton);
    m_memory->addItems({QStringLiteral("2M"), QStringLiteral("8M")});
    fillLists();
    buildLayout();
    relabel();
    connectControls();
    onMessage(WM_DEVICE_REPLY, &CAdvancedPage::OnOperationReply);
    onMessage(WM_DEVICE_REPLY2, &CAdvancedPage::OnOperationReply);
}

void CAdvancedPage::fillLists()
{
    refill(m_dataMirror, u"polarity");
    refill(m_signalDelay, u"polarity");
    refill(m_frequency, u"frequency");
    refill(m_button1, QStringList{languageText(u"Test"), languageText(u"ProgramSwitching"),
                                  languageText(u"PreProgramConctrl")});
    refill(m_button2, QStringList{languageText(u"InfraredRay"), languageText(u"PreProgram"),
                                  languageText(u"PreProgramConctrl")});
}

void CAdvancedPage::buildLayout()
{
    auto* grid = new QGridLayout;
    grid->addWidget(m_useDefault, 0, 0, 1, 2);
    grid->addWidget(m_memoryLabel, 1, 0);
    grid->addWidget(m_memory, 1, 1);
    grid->addWidget(m_use138, 1, 2, 1, 2);
    grid->addWidget(m_dataMirrorLabel, 2, 0);
    grid->addWidget(m_dataMirror, 2, 1);
    grid->addWidget(m_disableBrightness, 2, 2, 1, 2);
    grid->addWidget(m_button1Label, 3, 0);
    grid->addWidget(m_button1, 3, 1);
    grid->addWidget(m_frequencyLabel, 3, 2);
    grid->addWidget(m_frequency, 3, 3);
    grid->addWidget(m_button2Label, 4, 0);
    grid->addWidget(m_button2, 4, 1);
    grid->addWidget(m_signalDelayLabel, 4, 2);
    grid->addWidget(m_signalDelay, 4, 3);
    grid->addWidget(m_ghostingLabel, 5, 0);
    grid->addWidget(m_ghosting, 5, 1, 1, 3);
    grid->addWidget(m_optimizeLabel, 6, 0);
    grid->addWidget(m_optimize, 6, 1, 1, 3);
    auto* ends = new QHBoxLayout;
    ends->addWidget(m_speedFirst);
    ends->addStretch(1);
    ends->addWidget(m_balanced);
    ends->addStretch(1);
    ends->addWidget(m_brightnessFirst);
    grid->addLayout(ends, 7, 1, 1, 3);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(m_status, 1);
    sendRow->addWidget(m_send);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(sendRow);
    layout->addLayout(m_buttons.row);
}

void CAdvancedPage::connectControls()
{
    connect(m_useDefault, &QCheckBox::clicked, this, [this] { OnUseDefaultSetting(); });
    connect(m_use138, &QCheckBox::clicked, this,
            [this](bool on) { m_params.useRowDecoder = on ? 1 : 0; });
    connect(m_disableBrightness, &QCheckBox::clicked, this,
            [this](bool on) { m_params.disableBrightnessAdjustment = on ? 1 : 0; });
    const auto store = [this](QComboBox* combo, auto setter) {
        connect(combo, &QComboBox::activated, this, [this, setter](int index) {
            if (index >= 0)
                setter(m_params, index);
        });
    };
    store(m_memory, [](ScreenInfo& p, int i) { p.programMemory = i; });
    store(m_dataMirror, [](ScreenInfo& p, int i) { p.dataMirror = i; });
    store(m_button1, [](ScreenInfo& p, int i) { p.buttonSetting = i; });
    store(m_button2, [](ScreenInfo& p, int i) { p.buttonSetting2 = std::uint8_t(i); });
    store(m_frequency, [](ScreenInfo& p, int i) { p.frequencyIndex = i; });
    store(m_signalDelay, [](ScreenInfo& p, int i) { p.clockDelay = i; });
    // A position moved by mouse or keyboard is stored at once.
    connect(m_ghosting, &QSlider::valueChanged, this, [this](int position) {
        if (!m_loading)
            m_params.ghosting = position;
    });
    connect(m_optimize, &QSlider::valueChanged, this, [this](int position) {
        if (!m_loading)
            m_params.optimize = position;
    });
    connect(m_send, &QPushButton::clicked, this, [this] { OnSendScreenParams(); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] {
        fillLists();
        relabel();
    });
}

void CAdvancedPage::relabel()
{
    m_useDefault->setText(languageText(u"UseDefaultSetting"));
    m_memoryLabel->setText(languageText(u"Memory"));
    m_use138->setText(languageText(u"Use138Decoder"));
    m_dataMirrorLabel->setText(languageText(u"DataMirror"));
    m_disableBrightness->setText(languageText(u"DisableBrightnessAdjustment"));
    m_button1Label->setText(languageText(u"ButtonSettings"));
    m_frequencyLabel->setText(languageText(u"Frequency"));
    m_button2Label->setText(languageText(u"ButtonSettings2"));
    m_signalDelayLabel->setText(languageText(u"SignalDelay"));
    m_ghostingLabel->setText(languageText(u"EliminateGhosting"));
    m_optimizeLabel->setText(languageText(u"SystemOptimize"));
    m_speedFirst->setText(languageText(u"SpeedPrior"));
    m_balanced->setText(languageText(u"Equilibrium"));
    m_brightnessFirst->setText(languageText(u"LuminancePrior"));
    m_send->setText(languageText(u"SendScreenParams"));
    relabelWizardButtons(m_buttons);
}

QList<QWidget*> CAdvancedPage::lockedOptions() const
{
    return {m_dataMirror,  m_disableBrightness, m_button1,  m_button2,
            m_signalDelay, m_frequency,         m_ghosting, m_optimize};
}

void CAdvancedPage::OnUseDefaultSetting()
{
    const bool useDefaults = m_useDefault->isChecked();
    for (QWidget* option : lockedOptions())
        option->setEnabled(!useDefaults);
    const int frequency =
        m_frequency->findText(QString::fromUtf16(kDefaultFrequencyText), Qt::MatchStartsWith);
    {
        const QScopedValueRollback loading(m_loading, true);
        m_dataMirror->setCurrentIndex(0);
        m_frequency->setCurrentIndex(frequency);
        m_button1->setCurrentIndex(0);
        m_button2->setCurrentIndex(0);
        m_signalDelay->setCurrentIndex(0);
        m_disableBrightness->setChecked(false);
        m_ghosting->setValue(kDefaultGhosting);
        m_optimize->setValue(kDefaultOptimize);
    }
    ApplyDefaultAdvancedSettings(m_params, frequency);
    m_params.useDefaultAdvancedSetting = useDefaults ? 1 : 0;
}

void CAdvancedPage::LoadParams()
{
    const QScopedValueRollback loading(m_loading, true);
    m_memory->setCurrentIndex(m_params.programMemory);
    m_use138->setChecked(m_params.useRowDecoder != 0);
    m_useDefault->setChecked(m_params.useDefaultAdvancedSetting != 0);
    if (m_useDefault->isChecked()) {
        OnUseDefaultSetting();
        return;
    }
    m_disableBrightness->setChecked(m_params.disableBrightnessAdjustment != 0);
    m_dataMirror->setCurrentIndex(m_params.dataMirror);
    m_frequency->setCurrentIndex(m_params.frequencyIndex);
    m_button1->setCurrentIndex(m_params.buttonSetting);
    m_button2->setCurrentIndex(m_params.buttonSetting2);
    m_signalDelay->setCurrentIndex(m_params.clockDelay);
    m_ghosting->setValue(m_params.ghosting);
    m_optimize->setValue(m_params.optimize);
}

void CAdvancedPage::OnSendScreenParams()
{
    SendScreenParams(m_wizard, this);
}

LRESULT CAdvancedPage::OnOperationReply(const WindowMessage& reply)
{
    ShowParamsReply(m_wizard.host(), *m_status, reply);
    return 0;
}
