#include "params/smart/smart_settings_page.h"

#include "controls/buttons/lx_menu_button.h"
#include "controls/colour_label.h"
#include "controls/control_message.h"
#include "controls/user_prompts.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/params_host.h"
#include "params/smart/smart_commands.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_file_picker.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_wizard_pages.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/params_send.h"
#include "platform/atomic_file.h"
#include "protocol/packet_type.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The controller's answers that reach the page, by the code of what they answer.
constexpr int kBlockReplies[] = {17, 25};
constexpr int kPieceReplies[] = {16, 24};
constexpr int kRenameReplies[] = {7, 22};

// The device list's first entry: no controller. The send layer knows it by this identifier.
const QString kNoDevice = QStringLiteral("ID");
constexpr int kNoMedium = -1;
// The controller takes a name of at most 12 characters.
constexpr int kDeviceNameLength = 12;
// The settings file dialogs' proposed name and filter.
const QString kSettingsFileName = QStringLiteral("smart seting");
const QString kSettingsFilter = QStringLiteral("ss(*.ss)");
const QString kSettingsExtension = QStringLiteral(".ss");
const QColor kTipColour(255, 0, 0);

// The settings tree's group items.
constexpr int kGroupItem = -1;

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

bool isOneOf(int kind, const int (&kinds)[2])
{
    return kind == kinds[0] || kind == kinds[1];
}

QColor channelColour(int code)
{
    switch (code) {
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(0, 255, 0);
    case 3:
        return QColor(0, 0, 255);
    default:
        return QColor(0, 0, 0);
    }
}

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

int SmartPackedChannels(const CSmartSettings& record)
{
    const auto& order = record.channelOrder;
    return (order[0] & 3) | (order[1] & 3) << 2 | (order[2] & 3) << 4 | (order[3] & 3) << 6;
}

std::vector<QColor> SmartChannelSwatches(int colorType, int packed)
{
    const int shown = colorType == 0 ? 4 : colorType == 1 ? 2 : 1;
    std::vector<QColor> swatches;
    for (int channel = 0; channel < shown; ++channel)
        swatches.push_back(channelColour(packed >> (2 * channel) & 3));
    return swatches;
}

int SmartColourTypeEntry(int colorType)
{
    return colorType == 0 ? 2 : colorType == 1 ? 1 : 0;
}

std::uint8_t SmartColourTypeOfEntry(int entry)
{
    return entry == 0 ? 2 : entry == 1 ? 1 : 0;
}

int SmartLineCyclesEntry(std::int32_t lineCycles)
{
    for (int entry = 0; entry < 4; ++entry)
        if (kSmartLineCycles[entry] == lineCycles)
            return entry;
    return 0;
}

std::int32_t SmartLineCyclesOfEntry(int entry)
{
    return entry >= 1 && entry <= 3 ? kSmartLineCycles[entry] : kSmartLineCycles[0];
}

std::optional<QByteArray> SmartSendPayload(QByteArray payload, const CSmartSettings& record)
{
    if (payload.size() <= kSmartHeaderBytes)
        return std::nullopt;
    WriteSmartHeaderSettings(payload, record);
    return payload;
}

CSmartSettingsPage::CSmartSettingsPage(ParamWizardAccess& wizard, CSmartSettings& record,
                                       CSmartFileList& files)
    : QWidget(&wizard.wizardWindow())
    , MessageWindow(this)
    , m_wizard(wizard)
    , m_params(wizard.params())
    , m_record(record)
    , m_files(files)
{
    buildControls();
    buildLayout();
    connectControls();
    onMessage(WM_DEVICE_DATA, &CSmartSettingsPage::OnDeviceData);
    // The controller answers a piece of a send and a rename with the reply of its family.
    for (const MessageId reply : {WM_DEVICE_REPLY, WM_DEVICE_REPLY2})
        onMessage(reply, [this](const WindowMessage& message) -> LRESULT {
            if (replyAccepted(message.id, message.lParam))
                OnParamReply(int(message.wParam), {});
            else
                OnRefusal(message);
            return 0;
        });
    onMessage(kFpgaFileChosen, [this](const WindowMessage& message) -> LRESULT {
        OnSettingsChosen(int(message.wParam));
        return 0;
    });
}

CSmartSettingsPage::~CSmartSettingsPage()
{
    if (!m_opened)
        return;
    if (m_record.pageWindow == this)
        m_record.pageWindow = nullptr;
    m_wizard.host().resumePolling();
}

void CSmartSettingsPage::buildControls()
{
    for (int label = 0; label < kLabelCount; ++label)
        m_labels.push_back(new QLabel(this));
    m_clock = new QComboBox(this);
    for (const SmartClock& clock : kSmartClocks)
        m_clock->addItem(QString::fromLatin1(clock.text));
    m_dataPolarity = new QComboBox(this);
    m_oePolarity = new QComboBox(this);
    m_devices = new QComboBox(this);
    // The colour type and the line cycles change only through a block or the Smart wizard.
    m_colourType = new QComboBox(this);
    m_colourType->hide();
    m_colourTypeText = new QLabel(this);
    m_colourTypeText->hide();
    m_lineCycles = new QComboBox(this);
    for (std::int32_t cycles : kSmartLineCycles)
        m_lineCycles->addItem(QString::number(cycles));
    m_lineCycles->hide();
    m_use138 = new QCheckBox(this);
    m_defaultEntry = new QCheckBox(this);
    m_defaultEntry->hide();
    m_deviceName = new QLineEdit(this);
    m_deviceName->setMaxLength(kDeviceNameLength);
    for (CColourLabel*& swatch : m_swatches)
        swatch = new CColourLabel(this);
    m_settingsButton = new CLXMenuButton(this);
    m_tree = new CSmartFilePicker(this);
    m_scan = new QLabel(this);
    m_refreshRate = new QLabel(this);
    m_startWizard = makeButton(this);
    m_send = makeButton(this);
    m_import = makeButton(this);
    m_export = makeButton(this);
    m_delete = makeButton(this);
    m_rename = makeButton(this);
    m_status = new CColourLabel(this);
    m_tip = new QLabel(this);
    m_tip->setWordWrap(true);
    QPalette tipPalette = m_tip->palette();
    tipPalette.setColor(QPalette::WindowText, kTipColour);
    m_tip->setPalette(tipPalette);
    m_buttons = makeWizardButtons(m_wizard, this, kPrevButton | kNextButton | kFinishButton);
    // This is the last step: Next leads nowhere.
    m_buttons.next->setEnabled(false);
}

void CSmartSettingsPage::buildLayout()
{
    auto* grid = new QGridLayout;
    auto addRow = [&](int row, Label label, QWidget* field, QWidget* action = nullptr) {
        grid->addWidget(m_labels[label], row, 0);
        grid->addWidget(field, row, 1);
        if (action)
            grid->addWidget(action, row, 2);
    };
    addRow(0, kDeviceIdLabel, m_devices);
    addRow(1, kDeviceNameLabel, m_deviceName, m_rename);
    addRow(2, kSmartSettingLabel, m_settingsButton, m_startWizard);
    addRow(3, kClockLabel, m_clock);
    addRow(4, kDataPolarityLabel, m_dataPolarity);
    addRow(5, kOePolarityLabel, m_oePolarity);
    grid->addWidget(m_use138, 6, 1);
    addRow(7, kScanLabel, m_scan);
    auto* swatches = new QHBoxLayout;
    for (CColourLabel* swatch : m_swatches) {
        swatch->setFixedSize(24, 16);
        swatches->addWidget(swatch);
    }
    swatches->addStretch(1);
    grid->addWidget(m_labels[kChannelLabel], 8, 0);
    grid->addLayout(swatches, 8, 1);
    addRow(9, kRefreshRateLabel, m_refreshRate);
    grid->addWidget(m_colourType, 10, 1);
    grid->addWidget(m_colourTypeText, 10, 2);
    grid->addWidget(m_lineCycles, 11, 1);
    grid->addWidget(m_defaultEntry, 12, 1);
    auto* files = new QHBoxLayout;
    for (QPushButton* button : {m_import, m_export, m_delete, m_send})
        files->addWidget(button);
    files->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(files);
    layout->addWidget(m_status);
    layout->addWidget(m_tip);
    layout->addStretch(1);
    layout->addLayout(m_buttons.row);
}

void CSmartSettingsPage::connectControls()
{
    const auto activated = QOverload<int>::of(&QComboBox::activated);
    connect(m_devices, activated, this, [this](int entry) { OnDeviceChanged(entry); });
    connect(m_clock, activated, this, [this](int entry) { OnClockChanged(entry); });
    connect(m_lineCycles, activated, this, [this](int entry) { OnLineCyclesChanged(entry); });
    connect(m_dataPolarity, activated, this, [this](int entry) { OnDataPolarityChanged(entry); });
    connect(m_oePolarity, activated, this, [this](int entry) { OnOEPolarityChanged(entry); });
    connect(m_colourType, activated, this, [this](int entry) { OnColorTypeChanged(entry); });
    connect(m_use138, &QCheckBox::clicked, this, [this] { OnUse138Changed(); });
    connect(m_defaultEntry, &QCheckBox::clicked, this, [this] { OnDefaultEntryChanged(); });
    connect(m_startWizard, &QPushButton::clicked, this, [this] { OnStartWizard(); });
    connect(m_rename, &QPushButton::clicked, this, [this] { OnRenameDevice(); });
    connect(m_import, &QPushButton::clicked, this, [this] { OnImportParam(); });
    connect(m_export, &QPushButton::clicked, this, [this] { OnExportParam(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDeleteSettings(); });
    connect(m_send, &QPushButton::clicked, this, [this] { OnSendScreenParams(); });
    connect(m_settingsButton, &QPushButton::clicked, this, [this] { OnShowSettingsTree(); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { relabel(); });
}

void CSmartSettingsPage::relabel()
{
    for (int label = 0; label < kLabelCount; ++label)
        m_labels[size_t(label)]->setText(languageText(kLabelKeys[label]));
    m_use138->setText(languageText(u"Use138Decoder"));
    m_rename->setText(languageText(u"Rename"));
    m_delete->setText(languageText(u"delete"));
    m_send->setText(languageText(u"SendScreenParams"));
    m_import->setText(languageText(u"ImportParam"));
    m_export->setText(languageText(u"ExportParam"));
    m_startWizard->setText(languageText(u"SmartSetting"));
    m_tip->setText(u"1:" + languageText(u"SmartScanTips") + u"\n2:" +
                   languageText(u"SendParamsWhenFinish"));
    fillFromList(m_dataPolarity, u"polarity");
    fillFromList(m_oePolarity, u"polarity");
    fillFromList(m_colourType, u"color");
    m_colourTypeText->setText(m_colourType->currentText());
    if (m_devices->count() > 0)
        m_devices->setItemText(0, languageText(u"Unselected"));
    if (m_opened)
        FillSettingsTree();
    if (m_selectedKey == 0)
        m_settingsButton->setText(languageText(u"Unselected"));
    relabelWizardButtons(m_buttons);
}

void CSmartSettingsPage::Open()
{
    relabel();
    m_opened = true;
    m_wizard.host().suspendPolling();
    // Nothing can be started, renamed or sent before a controller has answered.
    disableControllerButtons();
    m_record.pageWindow = this;
    fillDeviceList();
    showRecord();
    if (m_devices->count() > 0) {
        const int entry = m_devices->currentIndex();
        m_record.deviceMedium = m_devices->itemData(entry).toInt();
        m_record.deviceId = controllerChosen() ? m_devices->itemText(entry) : kNoDevice;
        ShowDeviceName(m_record.deviceId);
        askController();
    }
    FillSettingsTree();
    // The setting in use when the page was last open stays chosen while the page can offer it;
    // the controller's answer may choose the stored file it names.
    selectSettings(offersSettings(m_record.settingsKey) ? m_record.settingsKey : 0);
}

void CSmartSettingsPage::fillDeviceList()
{
    m_devices->clear();
    m_devices->addItem(languageText(u"Unselected"), kNoMedium);
    int chosen = 0;
    for (const SmartDeviceEntry& device : m_wizard.host().smartDevices()) {
        m_devices->addItem(device.identifier, device.medium);
        if (chosen == 0 && device.identifier == m_params.deviceId)
            chosen = m_devices->count() - 1;
    }
    m_devices->setCurrentIndex(chosen);
}

void CSmartSettingsPage::showRecord()
{
    m_clock->setCurrentIndex(m_record.clockIndex < kSmartClocks.size() ? m_record.clockIndex : -1);
    m_use138->setChecked(m_record.use138 != 0);
    m_dataPolarity->setCurrentIndex(m_record.dataPolarity == 1 ? 1 : 0);
    m_oePolarity->setCurrentIndex(m_record.oePolarity < m_oePolarity->count() ? m_record.oePolarity
                                                                              : 0);
    m_colourType->setCurrentIndex(SmartColourTypeEntry(m_record.colorType));
    m_colourTypeText->setText(m_colourType->currentText());
    m_lineCycles->setCurrentIndex(SmartLineCyclesEntry(m_record.lineCycles));
    if (const int scan = SmartScan(m_record); scan != 0)
        m_scan->setText(QStringLiteral("1/%1").arg(scan));
    ShowColorChannels(SmartPackedChannels(m_record));
    ShowRefreshRate();
}

bool CSmartSettingsPage::controllerChosen() const
{
    return m_devices->currentIndex() > 0;
}

void CSmartSettingsPage::askController()
{
    if (!controllerChosen())
        return;
    m_wizard.host().SendSmartQuery(this, m_record);
    disableControllerButtons();
}

void CSmartSettingsPage::disableControllerButtons()
{
    for (QPushButton* button : {m_startWizard, m_rename, m_send})
        button->setEnabled(false);
}

void CSmartSettingsPage::ShowColorChannels(int packed)
{
    const std::vector<QColor> shown = SmartChannelSwatches(m_record.colorType, packed);
    for (size_t index = 0; index < m_swatches.size(); ++index) {
        CColourLabel* swatch = m_swatches[index];
        swatch->setVisible(index < shown.size());
        if (index < shown.size())
            swatch->SetText(QString(), shown[index], shown[index]);
        swatch->repaint();
    }
}

void CSmartSettingsPage::ShowRefreshRate()
{
    m_refreshRate->setText(QStringLiteral("%1Hz").arg(ComputeRefreshRate(m_record)));
}

void CSmartSettingsPage::FillSettingsTree()
{
    m_tree->DeleteAllItems();
    m_tree->AddItem(nullptr, languageText(u"Unselected"), 0);
    QTreeWidgetItem* custom = m_tree->AddItem(nullptr, languageText(u"Custom"), kGroupItem);
    QTreeWidgetItem* builtIn = m_tree->AddItem(nullptr, languageText(u"Default"), kGroupItem);
    for (int index = 0; index < m_files.count(); ++index) {
        const CFPGAFile& file = *m_files.files()[size_t(index)];
        m_tree->AddItem(file.location == kFpgaUserFolder ? custom : builtIn,
                        m_files.GetDisplayName(index), file.key);
    }
}

bool CSmartSettingsPage::ShowSettingsName(int key)
{
    const int index = key != 0 ? m_files.IndexOfKey(key) : -1;
    if (index >= 0) {
        m_record.settingsName = m_files.GetDisplayName(index);
    } else if (holdsUnsavedBlock(key)) {
        m_record.settingsName = m_record.unsavedName;
    } else {
        m_settingsButton->setText(languageText(u"Unselected"));
        m_record.settingsName = QStringLiteral("default_name");
        return false;
    }
    m_settingsButton->setText(m_record.settingsName);
    return true;
}

bool CSmartSettingsPage::holdsUnsavedBlock(int key) const
{
    return key != 0 && !m_record.unsavedBlock.isEmpty() &&
           SmartBlockKey(m_record.unsavedBlock) == key;
}

bool CSmartSettingsPage::offersSettings(int key) const
{
    return (key != 0 && m_files.IndexOfKey(key) >= 0) || holdsUnsavedBlock(key);
}

QByteArray CSmartSettingsPage::selectedPayload() const
{
    const int index = m_selectedKey != 0 ? m_files.IndexOfKey(m_selectedKey) : -1;
    if (index >= 0)
        return m_files.ReadData(index);
    return holdsUnsavedBlock(m_selectedKey) ? m_record.unsavedBlock : QByteArray();
}

bool CSmartSettingsPage::canSend() const
{
    return controllerChosen() && SmartSendPayload(selectedPayload(), m_record).has_value();
}

void CSmartSettingsPage::selectSettings(int key)
{
    m_selectedKey = key;
    ShowSettingsName(key);
    m_record.settingsKey = key;
    m_record.parameterFile = key != 0 ? m_files.GetPathByKey(key) : QString();
    const int index = key != 0 ? m_files.IndexOfKey(key) : -1;
    m_delete->setEnabled(index >= 0 && m_files.files()[size_t(index)]->location == kFpgaUserFolder);
    m_export->setEnabled(offersSettings(key));
}

void CSmartSettingsPage::ShowDeviceName(const QString& identifier)
{
    QString name;
    if (identifier.compare(kNoDevice, Qt::CaseInsensitive) != 0) {
        for (const SmartDeviceEntry& device : m_wizard.host().smartDevices()) {
            if (device.identifier.compare(identifier, Qt::CaseInsensitive) == 0) {
                name = device.name;
                break;
            }
        }
    }
    m_deviceName->setText(name);
}

void CSmartSettingsPage::OnStartWizard()
{
    CSmartWizardDlg wizard(m_wizard.host(), m_record, this);
    wizard.exec();
}

void CSmartSettingsPage::OnDeviceChanged(int entry)
{
    if (entry < 0)
        return;
    m_record.deviceMedium = m_devices->itemData(entry).toInt();
    m_record.deviceId = entry > 0 ? m_devices->itemText(entry) : kNoDevice;
    askController();
    ShowDeviceName(m_record.deviceId);
    m_params.deviceId = m_record.deviceId;
}

void CSmartSettingsPage::OnRenameDevice()
{
    if (m_devices->currentIndex() < 0)
        return;
    if (controllerChosen()) {
        m_record.deviceId = m_devices->currentText();
        m_wizard.host().SendSmartFile(this, m_record, m_deviceName->text());
    }
    m_renameAnswered = 0;
    SetTimer(kRenameTimer, m_renameWait_ms);
}

void CSmartSettingsPage::OnShowSettingsTree()
{
    if (m_tree->isVisible()) {
        postMessage(m_tree, kControlNotify);
        return;
    }
    m_tree->SelectItemByData(m_selectedKey);
    m_tree->setFixedWidth(m_settingsButton->width());
    m_settingsButton->ShowPopup(m_tree);
}

void CSmartSettingsPage::OnSettingsChosen(int key)
{
    if (key == kGroupItem)
        key = 0;
    selectSettings(key);
    const int index = key != 0 ? m_files.IndexOfKey(key) : -1;
    if (index >= 0)
        ApplyParameterBlock(m_files.ReadData(index));
    else
        m_send->setEnabled(false);
}

void CSmartSettingsPage::ApplyParameterBlock(const QByteArray& block, bool refillTree)
{
    if (!::ApplyParameterBlock(m_record, block))
        return;
    const auto byteAt = [&block](int offset) { return std::uint8_t(block[offset]); };
    constexpr std::uint8_t kNotGiven = 0xFF;
    if (byteAt(1) != kNotGiven)
        m_params.color = SmartColourTypeEntry(m_record.colorType);
    showRecord();
    if (byteAt(13) != kNotGiven && byteAt(13) != 0)
        m_scan->setText(QStringLiteral("1/%1").arg(byteAt(13)));
    const std::int32_t key = SmartBlockKey(block);
    m_defaultEntry->setText(QStringLiteral("ID:%1").arg(std::uint32_t(key)));
    if (refillTree)
        FillSettingsTree();
    // A key that names nothing the page can send (a controller's own settings) leaves the
    // setting in use chosen, so that Send keeps sending what the page shows.
    if (offersSettings(key))
        selectSettings(key);
    for (QPushButton* button : {m_startWizard, m_rename})
        button->setEnabled(controllerChosen());
    m_send->setEnabled(canSend());
}

void CSmartSettingsPage::OnSendScreenParams()
{
    const std::optional<QByteArray> payload = SmartSendPayload(selectedPayload(), m_record);
    if (!payload)
        return;
    SetTimer(kSendTimer, m_sendWait_ms);
    m_send->setEnabled(false);
    m_pendingBlocks = 0;
    m_wizard.host().SendSmartParameterBlock(this, m_record, *payload, &m_pendingBlocks);
    m_wizard.ApplyToScreen();
}

LRESULT CSmartSettingsPage::OnDeviceData(const WindowMessage& message)
{
    const auto* bytes = std::any_cast<QByteArray>(&message.payload);
    // The library's answer to the query carries the query's code in lParam (wParam its size); an
    // import and the tracing dialog give the kind in wParam, with lParam 0.
    const int kind = message.lParam != 0 ? int(message.lParam) : int(message.wParam);
    OnParamReply(kind, bytes ? *bytes : QByteArray());
    return 0;
}

void CSmartSettingsPage::OnParamReply(int kind, const QByteArray& data)
{
    if (isOneOf(kind, kBlockReplies)) {
        ApplyParameterBlock(data, true);
    } else if (isOneOf(kind, kPieceReplies)) {
        // An answer the send no longer waits for changes nothing.
        if (m_pendingBlocks <= 0 || --m_pendingBlocks > 0)
            return;
        KillTimer(kSendTimer);
        showStatus(QStringLiteral("SetScreenParam"), true);
        m_send->setEnabled(canSend());
    } else if (isOneOf(kind, kRenameReplies)) {
        showStatus(QStringLiteral("SuccessfullyModified"), true);
        m_renameAnswered = 1;
    }
}

// A piece or a rename the controller refused ends what waited for it with the controller's reason:
// counting it as an acknowledgement would report a send that failed as done.
void CSmartSettingsPage::OnRefusal(const WindowMessage& reply)
{
    const int kind = int(reply.wParam);
    if (isOneOf(kind, kPieceReplies)) {
        if (m_pendingBlocks <= 0)
            return;
        m_pendingBlocks = 0;
        KillTimer(kSendTimer);
        m_send->setEnabled(canSend());
    } else if (isOneOf(kind, kRenameReplies)) {
        m_renameAnswered = 1;
    } else {
        return;
    }
    ShowParamsText(*m_status, m_wizard.host().replyText(reply), false);
}

void CSmartSettingsPage::keyPressEvent(QKeyEvent* event)
{
    // F12, wherever the focus is on the page, shows where a new settings file goes (the
    // program's own files or the user's).
    if (event->key() == Qt::Key_F12)
        m_defaultEntry->show();
    QWidget::keyPressEvent(event);
}

void CSmartSettingsPage::OnTimer(int id)
{
    if (id == kRenameTimer) {
        KillTimer(kRenameTimer);
        if (m_renameAnswered == 0)
            showStatus(QStringLiteral("SendTimeOut"), false);
    } else if (id == kSendTimer) {
        KillTimer(kSendTimer);
        if (m_pendingBlocks != 0)
            showStatus(QStringLiteral("SendTimeOut"), false);
        m_send->setEnabled(canSend());
    }
}

void CSmartSettingsPage::setWaits(int rename_ms, int send_ms)
{
    m_renameWait_ms = rename_ms;
    m_sendWait_ms = send_ms;
}

void CSmartSettingsPage::OnImportParam()
{
    UserPrompts& prompts = m_wizard.host().prompts();
    const QString path = prompts.ChooseFileToOpen(this, kSettingsFileName, kSettingsFilter);
    if (path.isEmpty())
        return;
    const QByteArray payload = m_files.ReadFile(path);
    if (payload.isEmpty()) {
        prompts.Tell(this, QStringLiteral("IllegalFile"), path);
        return;
    }
    sendMessage(this, WM_DEVICE_DATA, WPARAM(kBlockReplies[0]), 0, payload);
}

void CSmartSettingsPage::OnExportParam()
{
    if (!offersSettings(m_selectedKey))
        return;
    UserPrompts& prompts = m_wizard.host().prompts();
    const QString path = ChooseFileToSaveWithExtension(prompts, this, kSettingsFileName,
                                                       kSettingsFilter, kSettingsExtension);
    if (path.isEmpty())
        return;
    const QByteArray file = m_files.IndexOfKey(m_selectedKey) >= 0
                                ? m_files.ReadDataByKey(m_selectedKey)
                                : BuildFPGAFile(m_record.unsavedBlock, m_record.unsavedName);
    if (file.isEmpty() || !writeFileAtomically(path, file))
        prompts.Tell(this, QStringLiteral("IncompleteDataWriting"), path);
}

void CSmartSettingsPage::OnDeleteSettings()
{
    if (m_selectedKey == 0)
        return;
    m_tree->DeleteItemByData(m_selectedKey);
    m_files.RemoveByKey(m_selectedKey);
    // The record lets go of the removed file too: nothing may later take it as the one in use.
    selectSettings(0);
    m_send->setEnabled(false);
}

void CSmartSettingsPage::OnClockChanged(int entry)
{
    m_record.clockIndex = std::uint8_t(entry);
    ShowRefreshRate();
}

void CSmartSettingsPage::OnLineCyclesChanged(int entry)
{
    m_record.lineCycles = SmartLineCyclesOfEntry(entry);
    ShowRefreshRate();
}

void CSmartSettingsPage::OnUse138Changed()
{
    m_record.use138 = m_use138->isChecked() ? 1 : 0;
}

void CSmartSettingsPage::OnDataPolarityChanged(int entry)
{
    m_record.dataPolarity = std::uint8_t(entry);
}

void CSmartSettingsPage::OnOEPolarityChanged(int entry)
{
    m_record.oePolarity = std::uint8_t(entry);
}

void CSmartSettingsPage::OnColorTypeChanged(int entry)
{
    m_record.colorType = SmartColourTypeOfEntry(entry);
    // A new colour type starts from red, green, blue, none; the stored order stays.
    ShowColorChannels(0x39);
    m_params.color = entry;
}

void CSmartSettingsPage::OnDefaultEntryChanged()
{
    m_record.userEntry = m_defaultEntry->isChecked() ? kFpgaProgramFolder : kFpgaUserFolder;
}

void CSmartSettingsPage::showStatus(const QString& key, bool success)
{
    ShowParamsStatus(*m_status, key, success);
}
