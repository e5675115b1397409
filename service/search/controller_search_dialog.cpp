#include "service/search/controller_search_dialog.h"

#include "comm/comm_library.h"
#include "controls/user_prompts.h"
#include "model/settings/language_table.h"
#include "service/search/controller_search_thread.h"
#include "service/sends/controller_sends.h"
#include "service/service_host.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { ConnectionColumn, ColourColumn, SizeColumn, ColumnCount };

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

CControllerSearchDialog::CControllerSearchDialog(ServiceHost& host, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
{
    onMessage(WM_FOUND_PORT_CONTROLLER, &CControllerSearchDialog::AddPortEntry);
    onMessage(WM_FOUND_NETWORK_CONTROLLER, &CControllerSearchDialog::AddNetworkEntry);
    onMessage(WM_DEVICE_EVENT, &CControllerSearchDialog::OnDeviceMessage);
    onMessage(kReadBacksSent, &CControllerSearchDialog::OnReadBacksSent);

    // A controller found now is the search's, not a reason to set every clock.
    m_host.holdNetworkPolling();
    m_host.markSearchRunning();

    m_list = new QTableWidget(0, ColumnCount, this);
    m_load = new QPushButton(languageText(u"OK"), this);
    m_close = new QPushButton(languageText(u"Close"), this);
    m_busy = new QProgressBar(this);
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    InitColumns();
    m_load->setEnabled(false);
    setWindowTitle(languageText(u"FindScree"));
    connect(m_load, &QPushButton::clicked, this, [this] { OnLoadScreens(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_busy, 1);
    buttons->addWidget(m_load);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(480, 300);

    StartSearch();
}

CControllerSearchDialog::~CControllerSearchDialog()
{
    EndSearch();
}

bool CControllerSearchDialog::searchThreadRunning() const
{
    return m_search && m_search->isRunning();
}

void CControllerSearchDialog::InitColumns()
{
    m_list->setHorizontalHeaderLabels(
        {languageText(u"COMINFO"), languageText(u"ScreenColor"), languageText(u"ScreenSize")});
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
}

void CControllerSearchDialog::StartSearch()
{
    ServiceHost& host = m_host;
    const WindowHandle window = messageHandle();
    m_search = std::make_unique<ControllerSearchThread>(
        [&host, window](const std::vector<int>& serialPorts) {
            SendFindScreenWifi(host, window);
            SendFindScreenEthernet(host, window);
            for (const int port : serialPorts)
                SendFindScreen(host, window, port);
        },
        window, kReadBacksSent);
    // The serial list is filled again by this search.
    m_host.portDevices().clear();
    m_host.comm().BeginPortThread(window);
    m_search->start();
}

void CControllerSearchDialog::ReleaseSearchThread()
{
    if (!m_search)
        return;
    std::vector<int> serialPorts;
    for (const CSerialDevice& device : m_host.portDevices())
        serialPorts.push_back(device.comPort);
    m_search->release(serialPorts);
    // Sending only queues the requests: the thread ends at once.
    m_search->waitForEnd(ControllerSearchThread::kEndWait_ms);
}

LRESULT CControllerSearchDialog::AddPortEntry(const WindowMessage& message)
{
    if (const auto* reply = std::any_cast<QByteArray>(&message.payload))
        m_entries.push_back(portEntry(*reply, int(message.lParam)));
    return 0;
}

LRESULT CControllerSearchDialog::AddNetworkEntry(const WindowMessage& message)
{
    if (const auto* answer = std::any_cast<NetworkReadBack>(&message.payload))
        m_entries.push_back(networkEntry(answer->reply, answer->address));
    return 0;
}

LRESULT CControllerSearchDialog::OnDeviceMessage(const WindowMessage& message)
{
    if (message.wParam == DeviceEventPortCardFound) {
        if (const auto* device = std::any_cast<CSerialDevice>(&message.payload))
            m_host.addFoundPortController(*device);
    } else if (message.wParam == DeviceEventPortSearchEnded) {
        m_portSearchEnded = true;
        ReleaseSearchThread();
    }
    return 0;
}

LRESULT CControllerSearchDialog::OnReadBacksSent(WPARAM, LPARAM)
{
    if (m_ended)
        return 0;
    SetTimer(kSearchEndTimer, m_host.timings().searchEnd_ms);
    return 0;
}

void CControllerSearchDialog::OnTimer(int id)
{
    if (id != kSearchEndTimer)
        return;
    m_busy->hide();
    m_load->setEnabled(true);
    FillList();
    KillTimer(kSearchEndTimer);
}

void CControllerSearchDialog::FillList()
{
    for (const FoundScreenEntry& entry : m_entries) {
        const FoundScreenRow texts = foundScreenRow(entry, m_host.portDevices());
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        m_list->setItem(row, ConnectionColumn, centredItem(texts.connection));
        m_list->setItem(row, ColourColumn, centredItem(texts.colour));
        m_list->setItem(row, SizeColumn, centredItem(texts.size));
    }
}

void CControllerSearchDialog::OnLoadScreens()
{
    if (m_entries.empty()) {
        accept();
        return;
    }
    const PromptAnswer answer =
        m_host.prompts().AskYesNoCancel(this, languageKey(u"ClearScreeData"));
    if (answer == PromptAnswer::Cancel) {
        accept();
        return;
    }
    std::vector<int> selected;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        selected.push_back(index.row());
    const std::optional<std::vector<int>> rows = rowsToLoad(selected, m_list->rowCount());
    if (!rows) {
        m_host.prompts().Tell(this, languageKey(u"PleaseSelectScreen"));
        return;
    }
    if (selected.empty()) {
        m_list->selectRow(rows->front());
        m_list->scrollToItem(m_list->item(rows->front(), ConnectionColumn));
        m_list->setFocus();
    }
    if (answer == PromptAnswer::Yes)
        m_host.clearScreens();
    for (const int row : *rows) {
        if (row >= int(m_entries.size()))
            continue;
        if (const std::optional<ScreenToLoad> screen = screenToLoad(m_entries[row]))
            m_host.addScreenFromParameters(screen->params, screen->medium);
    }
    accept();
}

void CControllerSearchDialog::done(int result)
{
    EndSearch();
    QDialog::done(result);
}

void CControllerSearchDialog::EndSearch()
{
    if (m_ended)
        return;
    m_ended = true;
    KillTimer(kSearchEndTimer);
    m_host.releaseNetworkPolling();
    // The library tells the rest of an unfinished serial search to this window, which no longer
    // listens: the log pane searches again, so that the controllers on serial ports stay known.
    if (!m_portSearchEnded)
        m_host.comm().BeginPortThread(m_host.logWindow());
    // A thread still waiting for the serial search sends its read-backs now, to a dialog that
    // no longer listens, and ends.
    ReleaseSearchThread();
}
