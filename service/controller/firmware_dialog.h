#pragma once

// CFirmwareDialog: reads the firmware version and manufacturing date of the selected screen's
// controller and downloads a firmware or FPGA file (*.bin) to it. The dialog only starts the send
// routine's operations (ServiceHost::sendFile) with itself as the reply window and shows what
// comes back: the version and the date in its log, a transfer's progress and log lines as the
// main frame's reply handlers report them through FirmwareTransferView. The transfer's own
// replies reach the dialog as its reply window and go on to the main frame, which runs the
// download.
//
// While the dialog exists the main frame's periodic search and automatic clock setting stay off;
// it is told of the transfer only while it exists. The folder of the last chosen file is kept for
// the program's whole run.

#include "platform/threads/window_message.h"
#include "service/controller/firmware_transfer_view.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class CLogListBox;
class QProgressBar;
class QPushButton;
class ServiceHost;

// The version a controller reported: each byte one character (Latin-1), in order.
QString FirmwareVersionText(const QByteArray& reply);
// The manufacturing date a controller reported, "year,month,day": the first four bytes are a
// big-endian count of seconds after noon of 1970-01-01, local time. nullopt for fewer than four
// bytes.
std::optional<QString> ManufacturingDateText(const QByteArray& reply);
// Where the file dialog opens: the last chosen file, else the project folder.
QString FirmwareStartPath(const QString& lastPath);

class CFirmwareDialog : public QDialog, public MessageWindow, public FirmwareTransferView
{
public:
    explicit CFirmwareDialog(ServiceHost& host, QWidget* parent = nullptr);
    ~CFirmwareDialog() override;

    // Asks for the version; the date follows once the version came.
    void OnGetFirmwareVersion();
    // Lets the user choose a file and downloads it.
    void OnUpdateFirmware();

    void AddLogLine(const QString& text) override;
    void SetProgressRange(int maximum) override;
    void SetProgressPos(int position) override;
    void StopTransfer() override;

    CLogListBox* log() const { return m_lstLog; }
    QProgressBar* progress() const { return m_prgTransfer; }
    QPushButton* versionButton() const { return m_getVersion; }
    QPushButton* updateButton() const { return m_update; }

private:
    LRESULT OnReadBackReply(const WindowMessage& message);
    void addLine(const QString& text, int colour);

    ServiceHost& m_host;
    CLogListBox* m_lstLog = nullptr;
    QProgressBar* m_prgTransfer = nullptr;
    QPushButton* m_getVersion = nullptr;
    QPushButton* m_update = nullptr;
};
