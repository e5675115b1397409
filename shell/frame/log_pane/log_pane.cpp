#include "shell/frame/log_pane/log_pane.h"

#include "comm/device_records.h"
#include "controls/log/log_line.h"
#include "controls/log/log_pane_list.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "shell/app/application.h"
#include "shell/devices/device_event_lines.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/log_pane/log_pane_body.h"
#include "shell/frame/main_frame.h"

#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

CLogPane::CLogPane(CLumexaApp& app, QWidget* parent)
    : QDockWidget(parent)
    , MessageWindow(this)
    , m_app(app)
{
    setObjectName(QStringLiteral("pane%1").arg(kPaneId));
    setProperty("paneId", kPaneId);
    setWindowTitle(QStringLiteral("输出"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolBar = new QToolBar(content);
    toolBar->setIconSize(QSize(16, 15));
    toolBar->setMovable(false);
    m_sortButton = new QToolButton(toolBar);
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    auto* sortMenu = new QMenu(m_sortButton);
    for (const int id : kSortMenuOrder) {
        QAction* action = sortMenu->addAction(QString());
        action->setCheckable(true);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnSort(id); });
        m_sortActions.append(action);
    }
    m_sortButton->setMenu(sortMenu);
    toolBar->addWidget(m_sortButton);
    m_clearAction = toolBar->addAction(style()->standardIcon(QStyle::SP_DialogResetButton),
                                       QString(), this, [this] { OnClearLog(); });
    layout->addWidget(toolBar);

    m_body = new CLogPaneBody(content);
    m_list = m_body->logList();
    m_progress = m_body->progressBar();
    layout->addWidget(m_body, 1);
    setWidget(content);

    OnSort(kFirstSortCommand);
    UpdateLanguageTexts();
    onMessage(WM_DEVICE_EVENT, &CLogPane::OnDeviceEvent);
}

void CLogPane::UpdateLanguageTexts()
{
    setWindowTitle(languageText(u"mOutWindow"));
    m_clearAction->setText(languageText(u"ClearLog"));
    const QString sortTexts[] = {languageText(u"SortAlphabetic"), languageText(u"SortByType"),
                                 languageText(u"SortByAccess"), languageText(u"GroupByType")};
    // The actions stand in menu order.
    for (int i = 0; i < m_sortActions.size(); ++i)
        m_sortActions[i]->setText(sortTexts[i]);
    m_sortButton->setToolTip(sortAction(m_nCurrSort)->text());
}

QAction* CLogPane::sortAction(int id) const
{
    for (QAction* action : m_sortActions) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

void CLogPane::ShowPane()
{
    if (isHidden()) {
        show();
        raise();
    }
}

void CLogPane::AddLogLine(const QString& text, int colourIndex)
{
    ShowPane();
    const int index = m_list->AddLine(unsigned(colourIndex), -1, text);
    if (index >= 0)
        m_list->SetTopIndex(index);
}

void CLogPane::SetProgressRange(int max)
{
    m_progress->setRange(1, max);
}

void CLogPane::SetProgressPos(int pos)
{
    ShowPane();
    m_progress->setValue(pos);
}

void CLogPane::OnClearLog()
{
    m_list->ResetContent();
}

void CLogPane::OnSort(int id)
{
    if (id < kFirstSortCommand || id > kLastSortCommand)
        return;
    m_nCurrSort = id;
    // One picture per command, 145 to 148.
    static const QStyle::StandardPixmap kSortIcons[] = {
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogListView,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogInfoView};
    m_sortButton->setIcon(style()->standardIcon(kSortIcons[id - kFirstSortCommand]));
    for (QAction* action : m_sortActions)
        action->setChecked(action->data().toInt() == id);
    m_sortButton->setToolTip(sortAction(id)->text());
}

void CLogPane::writeLine(const QString& text, int colourIndex)
{
    m_list->AddLine(unsigned(colourIndex), m_list->GetCount(), text);
}

void CLogPane::writeIdAndNameLines(const CBaseDevice& device)
{
    writeLine(idDeviceLine(device), kLogBlack);
    writeLine(nameDeviceLine(device), kLogBlack);
}

void CLogPane::scrollToLastLine()
{
    const int count = m_list->GetCount();
    m_list->SetTopIndex(count);
    m_list->SetCurSel(count - 1);
}

LRESULT CLogPane::OnDeviceEvent(const WindowMessage& message)
{
    CMainFrame* frame = m_app.mainFrame();
    if (!frame)
        return 0;
    const auto* portDevice = std::any_cast<CSerialDevice>(&message.payload);
    const auto* networkDevice = std::any_cast<CNetworkDevice>(&message.payload);
    const auto* portName = std::any_cast<QString>(&message.payload);
    const QString portLabel =
        serialPortLabel(int(message.lParam), portName ? *portName : QString());

    switch (int(message.wParam)) {
    case DeviceEventPortCardFound:
        if (!portDevice)
            return 0;
        if (!portDevice->wifi) {
            if (!m_app.AddPortDevice(*portDevice))
                return 0;
        } else {
            m_app.devices().SetLastSerialDevice(*portDevice);
        }
        ShowPane();
        writeLine(portDevice->wifi ? wifiDeviceLine() : portDeviceLine(*portDevice), kLogBlack);
        writeLine(cardNumberDeviceLine(*portDevice), kLogBlack);
        writeLine(sizeDeviceLine(*portDevice), kLogBlack);
        writeIdAndNameLines(*portDevice);
        writeLine(colourDeviceLine(*portDevice), kLogBlack);
        frame->UpdateConnectionStatus(frame->selectedItem(), false);
        if (portDevice->wifi) {
            frame->activity().NotifyOperationWindow();
            frame->activity().SendTimeToWifiCard();
        }
        break;
    case DeviceEventNetworkCardFound:
        if (!networkDevice || !m_app.AddNetworkDevice(*networkDevice))
            return 0;
        ShowPane();
        writeLine(addressDeviceLine(*networkDevice), kLogBlack);
        writeLine(cardNumberDeviceLine(*networkDevice), kLogBlack);
        writeIdAndNameLines(*networkDevice);
        writeLine(sizeDeviceLine(*networkDevice), kLogBlack);
        writeLine(colourDeviceLine(*networkDevice), kLogBlack);
        frame->UpdateConnectionStatus(frame->selectedItem(), false);
        scrollToLastLine();
        frame->activity().NotifyOperationOwner(*networkDevice);
        break;
    case DeviceEventPortSearchEnded: {
        frame->activity().NotifyOperationWindow();
        ShowPane();
        // Only what failed is red: a search that ended, and the controllers it found, are news.
        writeLine(languageText(u"COM") + languageText(u"SearchingEnd"), kLogBlack);
        const auto& ports = m_app.devices().portDevices();
        QString found = languageText(u"FindSerial") + u':';
        for (const CSerialDevice& device : ports)
            found += serialPortLabel(device.comPort, device.portName) + u' ';
        if (ports.empty())
            writeLine(languageText(u"NoSerial"), kLogRed);
        else
            writeLine(found, kLogBlack);
        break;
    }
    case DeviceEventNetworkCardInBoot:
        if (!networkDevice || !m_app.AddNetworkDevice(*networkDevice))
            return 0;
        ShowPane();
        writeLine(addressDeviceLine(*networkDevice), kLogBlack);
        writeIdAndNameLines(*networkDevice);
        writeLine(languageText(u"FirmwareVersion") + u':' +
                      QString::fromLatin1(networkDevice->status),
                  kLogBlack);
        writeLine(languageText(u"BootStatus"), kLogRed);
        frame->activity().NotifyOperationOwner(*networkDevice);
        break;
    case DeviceEventNetworkError:
        if (!networkDevice || !m_app.AddNetworkDevice(*networkDevice))
            return 0;
        ShowPane();
        writeLine(addressDeviceLine(*networkDevice), kLogBlack);
        writeIdAndNameLines(*networkDevice);
        writeLine(languageText(u"NetWorkError") + u':' + QString::fromLatin1(networkDevice->status),
                  kLogRed);
        frame->activity().NotifyOperationOwner(*networkDevice);
        break;
    case DeviceEventPortSearchStarted:
        ShowPane();
        writeLine(languageText(u"SearchingBegin") + languageText(u"COM") + portLabel, kLogBlack);
        break;
    case DeviceEventPortOccupied:
        ShowPane();
        writeLine(languageText(u"COM") + portLabel + u':' + languageText(u"SerialPortIsOccupied"),
                  kLogRed);
        break;
    case DeviceEventPortCardInBoot:
        if (!portDevice || (!portDevice->wifi && !m_app.AddPortDevice(*portDevice)))
            return 0;
        ShowPane();
        writeLine(portDeviceLine(*portDevice), kLogBlack);
        writeIdAndNameLines(*portDevice);
        writeLine(languageText(u"BootStatus"), kLogRed);
        break;
    case DeviceEventPortError:
        ShowPane();
        writeLine(portLabel + languageText(u"COMERROR"), kLogRed);
        break;
    case DeviceEventWifiCardInBoot:
        if (!portDevice)
            return 0;
        ShowPane();
        writeLine(wifiDeviceLine(), kLogBlack);
        writeIdAndNameLines(*portDevice);
        writeLine(QStringLiteral("WIFI") + languageText(u"BootStatus"), kLogRed);
        frame->activity().NotifyOperationWindow();
        break;
    default:
        break;
    }
    scrollToLastLine();
    return 0;
}
