#include "service/controller/firmware_dialog.h"

#include "controls/log/log_line.h"
#include "controls/log/log_list_box.h"
#include "controls/user_prompts.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"
#include "platform/small_file.h"
#include "protocol/firmware_file.h"
#include "protocol/packet_type.h"
#include "service/device_operations.h"
#include "service/found_controllers.h"
#include "service/service_host.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The codes a version and a date reply answer, in dialects 1/3 and 0/2.
constexpr int kVersionCode = 0x05;
constexpr int kVersionCodeSequenced = 0xA0;
constexpr int kDateCode = 0x07;
constexpr int kDateCodeSequenced = 0xA2;
constexpr int kNoonHour = 12;

// The last firmware file chosen in this run of the program.
QString& lastFirmwarePath()
{
    static QString path;
    return path;
}

} // namespace

QString FirmwareVersionText(const QByteArray& reply)
{
    return QString::fromLatin1(reply);
}

std::optional<QString> ManufacturingDateText(const QByteArray& reply)
{
    if (reply.size() < 4)
        return std::nullopt;
    qint64 seconds = 0;
    for (int index = 0; index < 4; ++index)
        seconds = seconds << 8 | std::uint8_t(reply[index]);
    const QDate date =
        QDateTime(QDate(1970, 1, 1), QTime(kNoonHour, 0)).addSecs(seconds).toLocalTime().date();
    return QStringLiteral("%1,%2,%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString FirmwareStartPath(const QString& lastPath)
{
    return lastPath.isEmpty() ? GetProjectDirectory() + u'/' : lastPath;
}

CFirmwareDialog::CFirmwareDialog(ServiceHost& host, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_lstLog(new CLogListBox(this))
    , m_prgTransfer(new QProgressBar(this))
    , m_getVersion(new QPushButton(languageText(u"GetFirmwareVersion"), this))
    , m_update(new QPushButton(languageText(u"mUpdateFirmware"), this))
{
    setWindowTitle(languageText(u"mUpdateFirmware"));
    auto* close = new QPushButton(languageText(u"Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_getVersion);
    buttons->addWidget(m_update);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_lstLog);
    column->addWidget(m_prgTransfer);
    column->addLayout(buttons);

    connect(m_getVersion, &QPushButton::clicked, this, [this] { OnGetFirmwareVersion(); });
    connect(m_update, &QPushButton::clicked, this, [this] { OnUpdateFirmware(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    onMessage(WM_DEVICE_DATA, &CFirmwareDialog::OnReadBackReply);
    // The download's replies, its time-out and any failure of the two requests are the main
    // frame's to handle.
    for (MessageId reply : {WM_DEVICE_REPLY, WM_DEVICE_REPLY2}) {
        onMessage(reply, [this](const WindowMessage& message) {
            m_host.passReplyToFrame(message);
            return LRESULT(0);
        });
    }
    m_host.holdNetworkPolling();
    m_host.setFirmwareTransferView(this);
}

CFirmwareDialog::~CFirmwareDialog()
{
    m_host.setFirmwareTransferView(nullptr);
    // A download whose replies came here cannot go on without the dialog.
    m_host.endOperationOwnedBy(this);
    m_host.releaseNetworkPolling();
}

void CFirmwareDialog::OnGetFirmwareVersion()
{
    m_host.sendFile(deviceop::kFirmwareVersion, {}, this, false);
}

LRESULT CFirmwareDialog::OnReadBackReply(const WindowMessage& message)
{
    m_getVersion->setEnabled(true);
    const auto* bytes = std::any_cast<QByteArray>(&message.payload);
    if (!bytes)
        return 0;
    const int code = int(message.lParam);
    if (code == kVersionCode || code == kVersionCodeSequenced) {
        m_lstLog->AddLine(languageText(u"FirmwareVersion") + u':' + FirmwareVersionText(*bytes));
        // A late answer must not end another window's operation.
        m_host.endOperationOwnedBy(this);
        m_host.sendFile(deviceop::kManufacturingDate, {}, this, false);
    } else if (code == kDateCode || code == kDateCodeSequenced) {
        // A short date is left to the time-out.
        const std::optional<QString> date = ManufacturingDateText(*bytes);
        if (!date)
            return 0;
        addLine(languageText(u"MFRDate") + u':' + *date, kLogBlack);
        m_host.endOperationOwnedBy(this);
    }
    // Ending the operation resumed the periodic search, which stays off while the dialog is open.
    m_host.holdNetworkPolling();
    return 0;
}

void CFirmwareDialog::OnUpdateFirmware()
{
    const QString refusal = FoundControllerRefusal(m_host);
    if (!refusal.isEmpty()) {
        m_host.prompts().Tell(this, refusal);
        return;
    }
    const QString path = m_host.prompts().ChooseFileToOpen(
        this, FirmwareStartPath(lastFirmwarePath()), QStringLiteral("bin (*.bin)"));
    if (path.isEmpty())
        return;
    lastFirmwarePath() = path;
    const SmallFileRead file = readSmallRegularFile(path, kLargestFirmwareFile);
    if (!file) {
        m_host.prompts().Tell(this, file.faultKey(), path);
        return;
    }
    const QByteArray& content = file.bytes;
    if (!m_host.sendFile(deviceop::kFirmware, content, this, false)) {
        // Nothing went out: no reply will ever end a transfer, so none may seem to run.
        const QString why = FirmwareFileType(content) ? languageKey(u"FirmwareNotStarted")
                                                      : languageKey(u"FirmwareFileMalformed");
        addLine(m_host.timePrefix() + languageText(why), kLogRed);
        // A second file chosen while a download runs is refused too; that download goes on.
        if (!m_host.busy())
            m_getVersion->setEnabled(true);
        return;
    }
    addLine(m_host.timePrefix() + languageText(u"WaitingForInitialization"), kLogBlack);
    m_getVersion->setEnabled(false);
}

void CFirmwareDialog::AddLogLine(const QString& text)
{
    addLine(text, kLogBlack);
}

void CFirmwareDialog::SetProgressRange(int maximum)
{
    m_prgTransfer->setRange(1, std::max(maximum, 1));
}

void CFirmwareDialog::SetProgressPos(int position)
{
    m_prgTransfer->setValue(position);
}

void CFirmwareDialog::StopTransfer()
{
    m_getVersion->setEnabled(true);
    m_host.holdNetworkPolling();
}

void CFirmwareDialog::addLine(const QString& text, int colour)
{
    m_lstLog->InsertLine(unsigned(colour), -1, text, kLogWhite);
}
