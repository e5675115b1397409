#include "shell/frame/controller_traffic/usb_export_dialog.h"

#include "controls/colour_label.h"
#include "controls/user_prompts.h"
#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "params/smart/smart_settings.h"
#include "platform/drives/drive_helpers.h"
#include "platform/drives/drive_watcher.h"
#include "service/sending/usb_disk_export.h"
#include "service/sending/usb_drive_list.h"
#include "shell/frame/please_wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The information panel writes in opaque blue.
const QColor kInfoColour(0, 128, 255);
// The tip over the chosen parameter file's path.
const QColor kTipColour(0, 0, 255);
// What the panel says when there is no drive to export to.
const QColor kNoDriveColour(255, 0, 0);
constexpr int kInfoMinimumHeight = 150;

QPushButton* createButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

QCheckBox* createExportCheck(const QString& text, const QString& name)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(name);
    return check;
}

} // namespace

CUsbExportDialog::CUsbExportDialog(const ExportDialogInputs& inputs, QWidget* parent)
    : QDialog(parent)
    , m_inputs(inputs)
{
    setWindowTitle(languageText(u"ExportToUDisk"));
    createControls();
    m_bSmartModel = m_inputs.screen && GetCardTypeEntry(m_inputs.screen->cardType).smart;
    m_exportSettings->setEnabled(m_bSmartModel);
    OnGetSystemTime();
    OnAdjustTimeCheck();

    DriveWatcher* watcher = m_inputs.drives->watchVolumes(this);
    connect(watcher, &DriveWatcher::volumeArrived, this,
            [this](char letter) { OnVolumeArrived(letter); });
    connect(watcher, &DriveWatcher::volumeRemoved, this,
            [this](char letter) { OnVolumeRemoved(letter); });
}

void CUsbExportDialog::createControls()
{
    m_cbDrives = new QComboBox;
    m_cbDrives->setObjectName(QStringLiteral("drives"));
    connect(m_cbDrives, &QComboBox::currentIndexChanged, this, [this] { OnDriveSelChange(); });
    QPushButton* detect =
        createButton(languageText(u"DetectDevice"), QStringLiteral("detectDevice"));
    connect(detect, &QPushButton::clicked, this,
            [this] { RefreshDriveList(m_showLocalDisks->isChecked()); });

    m_staticInfo = new CColourLabel;
    m_staticInfo->setObjectName(QStringLiteral("info"));
    m_staticInfo->setMinimumHeight(kInfoMinimumHeight);

    m_showLocalDisks = createExportCheck(languageText(u"LocalDisck"), QStringLiteral("localDisks"));
    connect(m_showLocalDisks, &QCheckBox::clicked, this,
            [this] { RefreshDriveList(m_showLocalDisks->isChecked()); });
    m_exportSettings =
        createExportCheck(languageText(u"ExportSetedParams"), QStringLiteral("exportSettings"));
    connect(m_exportSettings, &QCheckBox::clicked, this, [this] { OnExportSettingsCheck(); });
    m_settingsPath = new QLabel;
    m_settingsPath->setObjectName(QStringLiteral("settingsPath"));

    // Ejecting is offered after an export; the button itself stays hidden.
    QPushButton* remove =
        createButton(languageText(u"RemoveDevice"), QStringLiteral("removeDevice"));
    remove->hide();
    connect(remove, &QPushButton::clicked, this, [this] { EjectSelectedDrive(); });
    QPushButton* exportButton =
        createButton(languageText(u"ExportFile"), QStringLiteral("exportFile"));
    connect(exportButton, &QPushButton::clicked, this, [this] { OnExport(); });

    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(m_cbDrives, 1);
    driveRow->addWidget(detect);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(m_exportSettings);
    settingsRow->addWidget(m_settingsPath, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(remove);
    buttonRow->addWidget(exportButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(driveRow);
    layout->addWidget(m_staticInfo, 1);
    layout->addLayout(createTimeRow());
    layout->addWidget(m_showLocalDisks);
    layout->addLayout(settingsRow);
    layout->addLayout(buttonRow);
}

QLayout* CUsbExportDialog::createTimeRow()
{
    m_adjustTime = createExportCheck(languageText(u"AdjustTime"), QStringLiteral("adjustTime"));
    m_adjustTime->setChecked(true);
    connect(m_adjustTime, &QCheckBox::clicked, this, [this] { OnAdjustTimeCheck(); });
    m_dtDate = new QDateEdit;
    m_dtDate->setObjectName(QStringLiteral("date"));
    m_dtDate->setCalendarPopup(true);
    m_dtTime = new QTimeEdit;
    m_dtTime->setObjectName(QStringLiteral("time"));
    m_dtTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_getSystemTime = createButton(languageText(u"GetSystemTime"), QStringLiteral("getSystemTime"));
    connect(m_getSystemTime, &QPushButton::clicked, this, [this] { OnGetSystemTime(); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_adjustTime);
    row->addWidget(m_dtDate);
    row->addWidget(m_dtTime);
    row->addWidget(m_getSystemTime);
    return row;
}

bool CUsbExportDialog::OnInitDialog()
{
    ScreenImage image;
    if (m_inputs.screen)
        image = m_inputs.screen->BuildSendData(m_inputs.imageInputs);
    PleaseWait::markDone();
    m_notices = std::move(image.notices);
    if (image.refusal) {
        m_inputs.prompts->Tell(this, languageKey(u"ScreenNotExported"), image.refusal->text());
        return false;
    }
    if (image.overflow) {
        m_inputs.prompts->Tell(this, languageKey(u"OutOfMemory"));
        return false;
    }
    m_strScreenData = image.bytes;
    RefreshDriveList(false);
    return true;
}

void CUsbExportDialog::RefreshDriveList(bool showFixedDisks)
{
    {
        const QSignalBlocker quiet(m_cbDrives);
        m_cbDrives->clear();
        for (const DriveListEntry& entry : ListedDrives(*m_inputs.drives, showFixedDisks)) {
            m_cbDrives->addItem(entry.text, QChar::fromLatin1(entry.letter));
            m_cbDrives->setItemData(m_cbDrives->count() - 1, entry.root, Qt::ToolTipRole);
        }
    }
    if (m_cbDrives->count() > 0)
        showFirstEntry();
    else
        m_staticInfo->SetText(languageText(u"NoRemovableDrive"), kNoDriveColour,
                              palette().color(QPalette::Button));
}

void CUsbExportDialog::ShowDriveInfo(char letter)
{
    if (!m_inputs.screen)
        return;
    const DriveSpace space = m_inputs.drives->space(letter).value_or(DriveSpace{});
    const SmartPolarities smart{m_inputs.smart->dataPolarity, m_inputs.smart->oePolarity};
    const QString text = DriveInfoText(space, m_strScreenData.size() + m_strTimeData.size(),
                                       m_inputs.screenName, *m_inputs.screen, smart);
    m_staticInfo->SetText(text, kInfoColour, palette().color(QPalette::Button));
}

void CUsbExportDialog::OnExport()
{
    const char letter = selectedLetter();
    if (letter == 0) {
        m_inputs.prompts->Tell(this, languageKey(u"NoRemovableDrive"));
        return;
    }
    if (!m_inputs.screen) {
        m_inputs.prompts->Tell(this, languageKey(u"PleaseSelectAFile"));
        return;
    }
    m_strTimeData = clockFileOfControls();
    UsbDiskExport files;
    files.image = m_strScreenData;
    files.memory = m_inputs.screen->programMemory;
    files.clock = m_strTimeData;
    if (m_bSmartModel) {
        files.smart = SmartExportFile(
            {m_strSettingsPath, m_inputs.smart->parameterFile, m_inputs.smart->patch()});
    }
    const std::optional<DriveVolume> volume = m_inputs.drives->volume(letter);
    const UsbDiskExportResult result =
        volume ? WriteUdiskExport(volume->root, files)
               : UsbDiskExportResult{languageKey(u"ExportFileFail"), {}};
    if (!result.ok()) {
        m_inputs.prompts->Tell(this, result.failureKey, result.detail);
        return;
    }
    // The other files went, but the drive would carry no Smart parameters without a word.
    if (m_bSmartModel && !files.smart) {
        const QString tried =
            m_strSettingsPath.isEmpty() ? m_inputs.smart->parameterFile : m_strSettingsPath;
        m_inputs.prompts->Tell(this, languageKey(u"SmartFileNotExported"), tried);
    }
    // The question waits for the user, and the exported drive may leave meanwhile: Yes ejects
    // the drive written to, never one that has taken its place in the list.
    if (m_inputs.prompts->AskYesNo(this, languageKey(u"ExportSuccess")) &&
        m_inputs.drives->volume(letter) && selectedLetter() == letter)
        EjectSelectedDrive();
}

void CUsbExportDialog::EjectSelectedDrive()
{
    const char letter = selectedLetter();
    if (letter == 0) {
        clearPanel();
        return;
    }
    DriveRemoval refusal;
    if (EjectRemovableDrive(*m_inputs.drives, letter, &refusal) != 0) {
        const EjectRefusalText told = DescribeEjectRefusal(refusal);
        m_inputs.prompts->Tell(this, told.key, told.detail);
        return;
    }
    // The drive's removal may have been noticed already, while it was ejected.
    OnVolumeRemoved(letter);
    if (m_cbDrives->count() == 0)
        m_staticInfo->SetText({}, Qt::black, palette().color(QPalette::Button));
}

void CUsbExportDialog::OnDriveSelChange()
{
    const char letter = selectedLetter();
    if (letter == 0)
        clearPanel();
    else
        ShowDriveInfo(letter);
}

void CUsbExportDialog::OnAdjustTimeCheck()
{
    m_strTimeData = clockFileOfControls();
    const bool adjust = m_adjustTime->isChecked();
    m_dtDate->setEnabled(adjust);
    m_dtTime->setEnabled(adjust);
    m_getSystemTime->setEnabled(adjust);
    if (const char letter = selectedLetter())
        ShowDriveInfo(letter);
}

void CUsbExportDialog::OnGetSystemTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_dtDate->setDate(now.date());
    m_dtTime->setTime(now.time());
}

void CUsbExportDialog::OnExportSettingsCheck()
{
    if (m_exportSettings->isChecked()) {
        const QString path =
            m_inputs.prompts->ChooseFileToOpen(this, QString(), QStringLiteral("ss (*.ss)"));
        if (path.isEmpty()) {
            m_exportSettings->setChecked(false);
            return;
        }
        m_strSettingsPath = path;
    } else {
        m_strSettingsPath.clear();
    }
    m_settingsPath->setText(m_strSettingsPath);
    m_settingsPath->setToolTip(
        m_strSettingsPath.isEmpty()
            ? QString()
            : QStringLiteral("<span style=\"color:%1\">%2</span>")
                  .arg(kTipColour.name(), m_strSettingsPath.toHtmlEscaped()));
}

void CUsbExportDialog::OnVolumeArrived(char letter)
{
    const std::optional<DriveListEntry> entry = ArrivedDriveEntry(*m_inputs.drives, letter);
    if (!entry)
        return;
    const bool wasEmpty = m_cbDrives->count() == 0;
    {
        const QSignalBlocker quiet(m_cbDrives);
        m_cbDrives->addItem(entry->text, QChar::fromLatin1(letter));
        m_cbDrives->setItemData(m_cbDrives->count() - 1, entry->root, Qt::ToolTipRole);
    }
    if (wasEmpty)
        showFirstEntry();
}

void CUsbExportDialog::OnVolumeRemoved(char letter)
{
    const bool selectedGone = selectedLetter() == letter;
    {
        const QSignalBlocker quiet(m_cbDrives);
        for (int i = m_cbDrives->count() - 1; i >= 0; --i) {
            if (m_cbDrives->itemData(i).toChar() == QChar::fromLatin1(letter))
                m_cbDrives->removeItem(i);
        }
    }
    if (selectedGone)
        showFirstEntry();
}

QByteArray CUsbExportDialog::clockFileOfControls() const
{
    if (!m_adjustTime->isChecked())
        return {};
    // The controller counts the picked date and time as they read, in no time zone: taken as
    // local time, a time in a daylight-saving gap would be invalid and write no clock at all.
    return ClockFileBytes(QDateTime(m_dtDate->date(), m_dtTime->time(), Qt::UTC));
}

char CUsbExportDialog::selectedLetter() const
{
    const QVariant letter = m_cbDrives->currentData();
    return letter.isValid() ? letter.toChar().toLatin1() : char(0);
}

void CUsbExportDialog::showFirstEntry()
{
    if (m_cbDrives->count() == 0) {
        clearPanel();
        return;
    }
    {
        const QSignalBlocker quiet(m_cbDrives);
        m_cbDrives->setCurrentIndex(0);
    }
    ShowDriveInfo(selectedLetter());
}

void CUsbExportDialog::clearPanel()
{
    m_staticInfo->SetText({}, m_staticInfo->textColour(), m_staticInfo->backgroundColour());
}
