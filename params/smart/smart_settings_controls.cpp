#include "params/smart/smart_settings_controls.h"

#include "controls/buttons/menu_button.h"
#include "controls/colour_label.h"
#include "model/settings/language_table.h"
#include "params/smart/smart_file_picker.h"
#include "params/smart/smart_param_block.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The controller takes a name of at most 12 characters.
constexpr int kDeviceNameLength = 12;
const QColor kTipColour(255, 0, 0);

// The page's labels, in the order they are built.
enum Label {
    kSmartSettingLabel,
    kDeviceNameLabel,
    kDeviceIdLabel,
    kRefreshRateLabel,
    kChannelLabel,
    kClockLabel,
    kDataPolarityLabel,
    kOePolarityLabel,
    kScanLabel,
    kLabelCount
};
constexpr const char16_t* kLabelKeys[kLabelCount] = {
    u"CommandSmartSetting", u"DeviceName",   u"DeviceID",   u"RefreshRate", u"ColorChannel",
    u"ClockFrequency",      u"DataPolarity", u"OEPolarity", u"ScanMode"};

QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

void fillFromList(QComboBox* combo, QStringView key)
{
    const int selected = combo->currentIndex();
    combo->clear();
    for (const LanguageTextEntry& entry : languageTextList(key))
        combo->addItem(entry.text);
    combo->setCurrentIndex(selected);
}

} // namespace

void SmartSettingsControls::build(QWidget* page)
{
    for (int label = 0; label < kLabelCount; ++label)
        labels.push_back(new QLabel(page));
    clockList = new QComboBox(page);
    for (const SmartClock& clock : kSmartClocks)
        clockList->addItem(QString::fromLatin1(clock.text));
    dataPolarityList = new QComboBox(page);
    oePolarityList = new QComboBox(page);
    deviceList = new QComboBox(page);
    // The colour type and the line cycles change only through a block or the Smart wizard.
    colourTypeList = new QComboBox(page);
    colourTypeList->hide();
    colourTypeText = new QLabel(page);
    colourTypeText->hide();
    lineCyclesList = new QComboBox(page);
    for (std::int32_t cycles : kSmartLineCycles)
        lineCyclesList->addItem(QString::number(cycles));
    lineCyclesList->hide();
    use138Check = new QCheckBox(page);
    defaultEntryCheck = new QCheckBox(page);
    defaultEntryCheck->hide();
    deviceNameEdit = new QLineEdit(page);
    deviceNameEdit->setMaxLength(kDeviceNameLength);
    for (CColourLabel*& swatch : swatches)
        swatch = new CColourLabel(page);
    settingsButton = new CMenuButton(page);
    settingsTree = new CSmartFilePicker(page);
    scanLabel = new QLabel(page);
    refreshRateLabel = new QLabel(page);
    wizardButton = makeButton(page);
    sendButton = makeButton(page);
    importButton = makeButton(page);
    exportButton = makeButton(page);
    deleteButton = makeButton(page);
    renameButton = makeButton(page);
    statusLine = new CColourLabel(page);
    tip = new QLabel(page);
    tip->setWordWrap(true);
    QPalette tipPalette = tip->palette();
    tipPalette.setColor(QPalette::WindowText, kTipColour);
    tip->setPalette(tipPalette);
}

void SmartSettingsControls::layOut(QWidget* page, QHBoxLayout* wizardButtonRow)
{
    auto* grid = new QGridLayout;
    auto addRow = [&](int row, Label label, QWidget* field, QWidget* action = nullptr) {
        grid->addWidget(labels[label], row, 0);
        grid->addWidget(field, row, 1);
        if (action)
            grid->addWidget(action, row, 2);
    };
    addRow(0, kDeviceIdLabel, deviceList);
    addRow(1, kDeviceNameLabel, deviceNameEdit, renameButton);
    addRow(2, kSmartSettingLabel, settingsButton, wizardButton);
    addRow(3, kClockLabel, clockList);
    addRow(4, kDataPolarityLabel, dataPolarityList);
    addRow(5, kOePolarityLabel, oePolarityList);
    grid->addWidget(use138Check, 6, 1);
    addRow(7, kScanLabel, scanLabel);
    auto* swatchRow = new QHBoxLayout;
    for (CColourLabel* swatch : swatches) {
        swatch->setFixedSize(24, 16);
        swatchRow->addWidget(swatch);
    }
    swatchRow->addStretch(1);
    grid->addWidget(labels[kChannelLabel], 8, 0);
    grid->addLayout(swatchRow, 8, 1);
    addRow(9, kRefreshRateLabel, refreshRateLabel);
    grid->addWidget(colourTypeList, 10, 1);
    grid->addWidget(colourTypeText, 10, 2);
    grid->addWidget(lineCyclesList, 11, 1);
    grid->addWidget(defaultEntryCheck, 12, 1);
    auto* files = new QHBoxLayout;
    for (QPushButton* button : {importButton, exportButton, deleteButton, sendButton})
        files->addWidget(button);
    files->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(files);
    layout->addWidget(statusLine);
    layout->addWidget(tip);
    layout->addStretch(1);
    layout->addLayout(wizardButtonRow);
}

void SmartSettingsControls::relabel()
{
    for (int label = 0; label < kLabelCount; ++label)
        labels[size_t(label)]->setText(languageText(kLabelKeys[label]));
    use138Check->setText(languageText(u"Use138Decoder"));
    renameButton->setText(languageText(u"Rename"));
    deleteButton->setText(languageText(u"delete"));
    sendButton->setText(languageText(u"SendScreenParams"));
    importButton->setText(languageText(u"ImportParam"));
    exportButton->setText(languageText(u"ExportParam"));
    wizardButton->setText(languageText(u"SmartSetting"));
    tip->setText(u"1:" + languageText(u"SmartScanTips") + u"\n2:" +
                 languageText(u"SendParamsWhenFinish"));
    fillFromList(dataPolarityList, u"polarity");
    fillFromList(oePolarityList, u"polarity");
    fillFromList(colourTypeList, u"color");
    colourTypeText->setText(colourTypeList->currentText());
    if (deviceList->count() > 0)
        deviceList->setItemText(0, languageText(u"Unselected"));
}
