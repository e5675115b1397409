#include "params/smart/smart_settings_page.h"

#include "controls/buttons/menu_button.h"
#include "controls/colour_label.h"
#include "controls/control_message.h"
#include "controls/user_prompts.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/pages/smart_basic_page.h"
#include "params/params_host.h"
#include "params/smart/smart_commands.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_file_picker.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_settings_page_rules.h"
#include "params/smart/smart_wizard_dlg.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/params_send.h"
#include "platform/atomic_file.h"
#include "protocol/packet_type.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The controller's answers that reach the page, by the code of what they answer.
constexpr int kBlockReplies[] = {17, 25};
constexpr int kPieceReplies[] = {16, 24};
constexpr int kRenameReplies[] = {7, 22};

// The device list's first entry: no controller. The send layer knows it by this identifier.
const QString kNoDevice = QStringLiteral("ID");
constexpr int kNoMedium = -1;
// The settings file dialogs' proposed name and filter.
const QString kSettingsFileName = QStringLiteral("smart seting");
const QString kSettingsFilter = QStringLiteral("ss(*.ss)");
const QString kSettingsExtension = QStringLiteral(".ss");

// The settings tree's group items.
constexpr int kGroupItem = -1;

bool isOneOf(int kind, const int (&kinds)[2])
{
    return kind == kinds[0] || kind == kinds[1];
}

} // namespace

CSmartSettingsPage::CSmartSettingsPage(ParamWizardAccess& wizard, CSmartSettings& record,
                                       CSmartFileList& files)
    : QWidget(&wizard.wizardWindow())
    , MessageWindow(this)
    , m_wizard(wizard)
    , m_params(wizard.params())
    , m_record(record)
    , m_files(files)
{
    m_ui.build(this);
    m_buttons = makeWizardButtons(m_wizard, this, kPrevButton | kNextButton | kFinishButton);
    // This is the last step: Next leads nowhere.
    m_buttons.next->setEnabled(false);
    m_ui.layOut(this, m_buttons.row);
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

void CSmartSettingsPage::connectControls()
{
    const auto activated = QOverload<int>::of(&QComboBox::activated);
    connect(m_ui.deviceList, activated, this, [this](int entry) { OnDeviceChanged(entry); });
    connect(m_ui.clockList, activated, this, [this](int entry) { OnClockChanged(entry); });
    connect(m_ui.lineCyclesList, activated, this,
            [this](int entry) { OnLineCyclesChanged(entry); });
    connect(m_ui.dataPolarityList, activated, this,
            [this](int entry) { OnDataPolarityChanged(entry); });
    connect(m_ui.oePolarityList, activated, this,
            [this](int entry) { OnOEPolarityChanged(entry); });
    connect(m_ui.colourTypeList, activated, this, [this](int entry) { OnColorTypeChanged(entry); });
    connect(m_ui.use138Check, &QCheckBox::clicked, this, [this] { OnUse138Changed(); });
    connect(m_ui.defaultEntryCheck, &QCheckBox::clicked, this, [this] { OnDefaultEntryChanged(); });
    connect(m_ui.wizardButton, &QPushButton::clicked, this, [this] { OnStartWizard(); });
    connect(m_ui.renameButton, &QPushButton::clicked, this, [this] { OnRenameDevice(); });
    connect(m_ui.importButton, &QPushButton::clicked, this, [this] { OnImportParam(); });
    connect(m_ui.exportButton, &QPushButton::clicked, this, [this] { OnExportParam(); });
    connect(m_ui.deleteButton, &QPushButton::clicked, this, [this] { OnDeleteSettings(); });
    connect(m_ui.sendButton, &QPushButton::clicked, this, [this] { OnSendScreenParams(); });
    connect(m_ui.settingsButton, &QPushButton::clicked, this, [this] { OnShowSettingsTree(); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { relabel(); });
}

void CSmartSettingsPage::relabel()
{
    m_ui.relabel();
    if (m_opened)
        FillSettingsTree();
    if (m_selectedKey == 0)
        m_ui.settingsButton->setText(languageText(u"Unselected"));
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
    if (m_ui.deviceList->count() > 0) {
        const int entry = m_ui.deviceList->currentIndex();
        m_record.deviceMedium = m_ui.deviceList->itemData(entry).toInt();
        m_record.deviceId = controllerChosen() ? m_ui.deviceList->itemText(entry) : kNoDevice;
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
    m_ui.deviceList->clear();
    m_ui.deviceList->addItem(languageText(u"Unselected"), kNoMedium);
    int chosen = 0;
    for (const SmartDeviceEntry& device : m_wizard.host().smartDevices()) {
        m_ui.deviceList->addItem(device.identifier, device.medium);
        if (chosen == 0 && device.identifier == m_params.deviceId)
            chosen = m_ui.deviceList->count() - 1;
    }
    m_ui.deviceList->setCurrentIndex(chosen);
}

void CSmartSettingsPage::showRecord()
{
    m_ui.clockList->setCurrentIndex(m_record.clockIndex < kSmartClocks.size() ? m_record.clockIndex
                                                                              : -1);
    m_ui.use138Check->setChecked(m_record.use138 != 0);
    m_ui.dataPolarityList->setCurrentIndex(m_record.dataPolarity == 1 ? 1 : 0);
    m_ui.oePolarityList->setCurrentIndex(
        m_record.oePolarity < m_ui.oePolarityList->count() ? m_record.oePolarity : 0);
    m_ui.colourTypeList->setCurrentIndex(SmartColourTypeEntry(m_record.colorType));
    m_ui.colourTypeText->setText(m_ui.colourTypeList->currentText());
    m_ui.lineCyclesList->setCurrentIndex(SmartLineCyclesEntry(m_record.lineCycles));
    if (const int scan = SmartScan(m_record); scan != 0)
        m_ui.scanLabel->setText(QStringLiteral("1/%1").arg(scan));
    ShowColorChannels(SmartPackedChannels(m_record));
    ShowRefreshRate();
}

bool CSmartSettingsPage::controllerChosen() const
{
    return m_ui.deviceList->currentIndex() > 0;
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
    for (QPushButton* button : {m_ui.wizardButton, m_ui.renameButton, m_ui.sendButton})
        button->setEnabled(false);
}

void CSmartSettingsPage::ShowColorChannels(int packed)
{
    const std::vector<QColor> shown = SmartChannelSwatches(m_record.colorType, packed);
    for (size_t index = 0; index < m_ui.swatches.size(); ++index) {
        CColourLabel* swatch = m_ui.swatches[index];
        swatch->setVisible(index < shown.size());
        if (index < shown.size())
            swatch->SetText(QString(), shown[index], shown[index]);
        swatch->repaint();
    }
}

void CSmartSettingsPage::ShowRefreshRate()
{
    m_ui.refreshRateLabel->setText(QStringLiteral("%1Hz").arg(ComputeRefreshRate(m_record)));
}

void CSmartSettingsPage::FillSettingsTree()
{
    m_ui.settingsTree->DeleteAllItems();
    m_ui.settingsTree->AddItem(nullptr, languageText(u"Unselected"), 0);
    QTreeWidgetItem* custom =
        m_ui.settingsTree->AddItem(nullptr, languageText(u"Custom"), kGroupItem);
    QTreeWidgetItem* builtIn =
        m_ui.settingsTree->AddItem(nullptr, languageText(u"Default"), kGroupItem);
    for (int index = 0; index < m_files.count(); ++index) {
        const CFPGAFile& file = *m_files.files()[size_t(index)];
        m_ui.settingsTree->AddItem(file.location == kFpgaUserFolder ? custom : builtIn,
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
        m_ui.settingsButton->setText(languageText(u"Unselected"));
        m_record.settingsName = QStringLiteral("default_name");
        return false;
    }
    m_ui.settingsButton->setText(m_record.settingsName);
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
    m_ui.deleteButton->setEnabled(index >= 0 &&
                                  m_files.files()[size_t(index)]->location == kFpgaUserFolder);
    m_ui.exportButton->setEnabled(offersSettings(key));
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
    m_ui.deviceNameEdit->setText(name);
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
    m_record.deviceMedium = m_ui.deviceList->itemData(entry).toInt();
    m_record.deviceId = entry > 0 ? m_ui.deviceList->itemText(entry) : kNoDevice;
    askController();
    ShowDeviceName(m_record.deviceId);
    m_params.deviceId = m_record.deviceId;
}

void CSmartSettingsPage::OnRenameDevice()
{
    if (m_ui.deviceList->currentIndex() < 0)
        return;
    if (controllerChosen()) {
        m_record.deviceId = m_ui.deviceList->currentText();
        m_wizard.host().SendSmartFile(this, m_record, m_ui.deviceNameEdit->text());
    }
    m_renameAnswered = 0;
    SetTimer(kRenameTimer, m_renameWait_ms);
}

void CSmartSettingsPage::OnShowSettingsTree()
{
    if (m_ui.settingsTree->isVisible()) {
        postMessage(m_ui.settingsTree, kControlNotify);
        return;
    }
    m_ui.settingsTree->SelectItemByData(m_selectedKey);
    m_ui.settingsTree->setFixedWidth(m_ui.settingsButton->width());
    m_ui.settingsButton->ShowPopup(m_ui.settingsTree);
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
        m_ui.sendButton->setEnabled(false);
}

void CSmartSettingsPage::ApplyParameterBlock(const QByteArray& block, bool refillTree)
{
    if (!::ApplyParameterBlock(m_record, block))
        return;
    const auto byteAt = [&block](int offset) { return std::uint8_t(block[offset]); };
    constexpr std::uint8_t kNotGiven = 0xFF;
    if (const int chosen = m_params.color; byteAt(1) != kNotGiven) {
        m_params.color = SmartColourTypeEntry(m_record.colorType);
        // The screen takes the controller's colour; its basic page tells the user.
        if (m_params.color != chosen && m_wizard.smartBasicPage())
            m_wizard.smartBasicPage()->OnControllerColour(chosen);
    }
    showRecord();
    if (byteAt(13) != kNotGiven && byteAt(13) != 0)
        m_ui.scanLabel->setText(QStringLiteral("1/%1").arg(byteAt(13)));
    const std::int32_t key = SmartBlockKey(block);
    m_ui.defaultEntryCheck->setText(QStringLiteral("ID:%1").arg(std::uint32_t(key)));
    if (refillTree)
        FillSettingsTree();
    // A key that names nothing the page can send (a controller's own settings) leaves the
    // setting in use chosen, so that Send keeps sending what the page shows.
    if (offersSettings(key))
        selectSettings(key);
    for (QPushButton* button : {m_ui.wizardButton, m_ui.renameButton})
        button->setEnabled(controllerChosen());
    m_ui.sendButton->setEnabled(canSend());
}

void CSmartSettingsPage::OnSendScreenParams()
{
    const std::optional<QByteArray> payload = SmartSendPayload(selectedPayload(), m_record);
    if (!payload)
        return;
    SetTimer(kSendTimer, m_sendWait_ms);
    m_ui.sendButton->setEnabled(false);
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
        m_ui.sendButton->setEnabled(canSend());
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
        m_ui.sendButton->setEnabled(canSend());
    } else if (isOneOf(kind, kRenameReplies)) {
        m_renameAnswered = 1;
    } else {
        return;
    }
    ShowParamsText(*m_ui.statusLine, m_wizard.host().replyText(reply), false);
}

void CSmartSettingsPage::keyPressEvent(QKeyEvent* event)
{
    // F12, wherever the focus is on the page, shows where a new settings file goes (the
    // program's own files or the user's).
    if (event->key() == Qt::Key_F12)
        m_ui.defaultEntryCheck->show();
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
        m_ui.sendButton->setEnabled(canSend());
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
    m_ui.settingsTree->DeleteItemByData(m_selectedKey);
    m_files.RemoveByKey(m_selectedKey);
    // The record lets go of the removed file too: nothing may later take it as the one in use.
    selectSettings(0);
    m_ui.sendButton->setEnabled(false);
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
    m_record.use138 = m_ui.use138Check->isChecked() ? 1 : 0;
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
    m_record.userEntry = m_ui.defaultEntryCheck->isChecked() ? kFpgaProgramFolder : kFpgaUserFolder;
}

void CSmartSettingsPage::showStatus(const QString& key, bool success)
{
    ShowParamsStatus(*m_ui.statusLine, key, success);
}
