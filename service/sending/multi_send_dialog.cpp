#include "service/sending/multi_send_dialog.h"

#include "comm/comm_library.h"
#include "comm/device_records.h"
#include "controls/counting_progress_bar.h"
#include "controls/lists/checked_list.h"
#include "controls/user_prompts.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/threads/worker_thread.h"
#include "service/reply_texts.h"
#include "service/sending/screen_send.h"
#include "service/service_host.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kShortHeaderLength = 200;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kColumnCount = 4;

// What the worker asks the window to compile: the screen, and the frames once compiled.
struct MultiSendJob
{
    int screen = -1;
    ScreenSendJob prepared;
};
using JobHandle = std::shared_ptr<MultiSendJob>;

// One row to start, with the job whose frames it sends.
struct RowStart
{
    int row = -1;
    QByteArray address;
    JobHandle job;
};

// A ticked row as the send began.
struct PlannedRow
{
    int row = -1;
    int screen = -1;
    QByteArray address;
};

struct SendPlan
{
    MultiSendMode mode = MultiSendMode::DirectConnect;
    int sourceScreen = -1;
    std::vector<PlannedRow> rows;
};

// The width of the status column that shows the usual statuses whole, with their time prefix.
int statusColumnWidth(const QFontMetrics& metrics)
{
    constexpr int kCellMargins = 16;
    int widest = 0;
    for (QStringView key : {u"GeneratingData", u"SendingData", u"FileSendComplete", u"SendTimeOut"})
        widest =
            std::max(widest, metrics.horizontalAdvance(operationTimePrefix() + languageText(key)));
    return widest + kCellMargins;
}

JobHandle buildJob(WindowHandle window, int screen)
{
    auto job = std::make_shared<MultiSendJob>();
    job->screen = screen;
    sendMessage(window, CMultiSendDialog::WM_BUILD_JOB_DATA, 0, 0, job);
    return job;
}

// The worker's walk through the rows. It touches nothing of the window but its handle: every
// request is a message, answered 0 once the window has gone.
void sendThreadProc(ThreadQueue& queue, WindowHandle window, const SendPlan& plan)
{
    JobHandle job;
    if (plan.mode == MultiSendMode::Broadcast)
        job = buildJob(window, plan.sourceScreen);
    bool anyStarted = false;
    for (const PlannedRow& row : plan.rows) {
        if (queue.stopRequested())
            return;
        sendMessage(window, CMultiSendDialog::WM_ROW_BEGINNING, WPARAM(row.row));
        if (plan.mode == MultiSendMode::DirectConnect)
            job = buildJob(window, row.screen);
        const RowStart start{row.row, row.address, job};
        anyStarted =
            sendMessage(window, CMultiSendDialog::WM_ROW_START, 0, 0, start) != 0 || anyStarted;
    }
    postMessage(window, CMultiSendDialog::WM_SEND_THREAD_DONE, anyStarted ? 1 : 0);
}

} // namespace

CMultiSendDialog::CMultiSendDialog(ServiceHost& host, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
{
    setWindowTitle(languageText(u"MultipeSend"));
    m_list = new CCheckedList(this);
    m_list->setColumnCount(kColumnCount);
    m_list->setHeaderLabels({languageText(u"screen"), languageText(u"IPAddress"),
                             languageText(u"Schedule"), languageText(u"Status")});
    m_list->setAllColumnsShowFocus(true);
    m_mode = new QComboBox(this);
    m_mode->addItems(
        {languageText(u"MultiScreenDirectConnect"), languageText(u"SingleScreenBroadcasts")});
    m_source = new QComboBox(this);
    m_modeLabel = new QLabel(languageText(u"SelectMode"), this);
    m_send = new QPushButton(languageText(u"send"), this);
    m_close = new QPushButton(languageText(u"Close"), this);
    m_startRepeat = new QPushButton(languageText(u"StartRepeatSend"), this);
    m_repeatEdit = new QLineEdit(this);
    m_repeatEdit->setValidator(new QIntValidator(1, 86400, m_repeatEdit));
    m_stopRepeat = new QPushButton(languageText(u"StopRepeatSend"), this);
    for (QWidget* hidden :
         {static_cast<QWidget*>(m_startRepeat), static_cast<QWidget*>(m_repeatEdit),
          static_cast<QWidget*>(m_stopRepeat)})
        hidden->hide();

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_modeLabel);
    controls->addWidget(m_mode);
    controls->addWidget(m_source);
    controls->addStretch();
    controls->addWidget(m_startRepeat);
    controls->addWidget(m_repeatEdit);
    controls->addWidget(m_stopRepeat);
    controls->addWidget(m_send);
    controls->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(controls);

    // The source list keeps each screen's index as item data: a screen on Ethernet is left out,
    // so positions and indexes differ once one precedes others.
    for (const MultiSendSource& source : multiSendSources(
             m_host.document(), [this](int screen) { return m_host.screenNodeText(screen); }))
        m_source->addItem(source.name, source.screen);
    m_source->setCurrentIndex(m_source->count() > 0 ? 0 : -1);
    m_source->setEnabled(false);
    FillScreenList();
    // Each column a quarter of the list, wide enough for the usual status texts; a longer one
    // is elided and shown whole in its tip.
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setMinimumWidth(kColumnCount * statusColumnWidth(m_list->fontMetrics()));

    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] { OnModeChange(); });
    connect(m_source, &QComboBox::currentIndexChanged, this, [this] { OnSourceChange(); });
    connect(m_send, &QPushButton::clicked, this, [this] { OnSend(); });
    connect(m_close, &QPushButton::clicked, this, [this] { OnClose(); });
    connect(m_startRepeat, &QPushButton::clicked, this, [this] { OnStartRepeat(); });
    connect(m_stopRepeat, &QPushButton::clicked, this, [this] { OnStopRepeat(); });

    onMessage(WM_BUILD_JOB_DATA, &CMultiSendDialog::BuildJobData);
    onMessage(WM_ROW_BEGINNING, &CMultiSendDialog::OnRowBeginning);
    onMessage(WM_ROW_START, &CMultiSendDialog::OnRowStart);
    onMessage(WM_SEND_THREAD_DONE, &CMultiSendDialog::OnSendThreadDone);
    onMessage(WM_MULTI_SEND_REPLY, &CMultiSendDialog::OnSendReply);
}

CMultiSendDialog::~CMultiSendDialog()
{
    // A worker waiting for this window gets its answer 0 once the window has gone, and ends.
    if (m_worker)
        m_worker->handOverToKeeper();
    if (m_ownsOperation)
        m_host.endDeviceOperation();
    if (m_holdsPolling)
        m_host.releaseNetworkPolling();
}

MultiSendMode CMultiSendDialog::mode() const
{
    return m_mode->currentIndex() == 1 ? MultiSendMode::Broadcast : MultiSendMode::DirectConnect;
}

std::optional<MultiSendSource> CMultiSendDialog::selectedSource() const
{
    const int position = m_source->currentIndex();
    if (position < 0)
        return std::nullopt;
    return MultiSendSource{m_source->itemData(position).toInt(), m_source->itemText(position)};
}

void CMultiSendDialog::FillScreenList()
{
    m_list->clear();
    const auto entries =
        multiSendEntries(m_host.document(), mode(), selectedSource(),
                         [this](int screen) { return m_host.screenNodeText(screen); });
    for (const MultiSendEntry& entry : entries) {
        const int row = m_list->appendRow(
            {entry.name, QString::fromLatin1(entry.address), QString(), QString()});
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        item->setData(kScreenColumn, Qt::UserRole, entry.screen);
        item->setCheckState(kScreenColumn, Qt::Checked);
        m_list->PlaceProgressBar(row);
    }
    m_list->InitHeader();
}

void CMultiSendDialog::OnModeChange()
{
    if (!selectedSource())
        return;
    m_source->setEnabled(mode() == MultiSendMode::Broadcast);
    FillScreenList();
}

void CMultiSendDialog::OnSourceChange()
{
    if (selectedSource())
        FillScreenList();
}

void CMultiSendDialog::OnSend()
{
    // A repeat that comes round while the last send still runs waits for the next turn.
    if (m_sending || m_host.busy())
        return;
    SendPlan plan;
    plan.mode = mode();
    if (plan.mode == MultiSendMode::Broadcast) {
        const std::optional<MultiSendSource> source = selectedSource();
        plan.sourceScreen = source ? source->screen : -1;
    }
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (item->checkState(kScreenColumn) == Qt::Checked)
            plan.rows.push_back({row, item->data(kScreenColumn, Qt::UserRole).toInt(),
                                 item->text(kAddressColumn).toLatin1()});
    }
    const bool broadcast = plan.mode == MultiSendMode::Broadcast;
    std::erase_if(plan.rows, [&](const PlannedRow& row) {
        return !controllerMayTake(row.row, broadcast ? plan.sourceScreen : row.screen, row.address);
    });
    std::vector<int> imageScreens;
    for (const PlannedRow& row : plan.rows)
        imageScreens.push_back(broadcast ? plan.sourceScreen : row.screen);
    if (plan.rows.empty() || !mayClearTheSigns(imageScreens))
        return;
    if (plan.mode == MultiSendMode::Broadcast)
        m_source->setEnabled(false);
    m_rows.clear();
    // The rows stand for the screens they show until the send is over: no new list meanwhile.
    m_mode->setEnabled(false);
    m_sending = true;
    m_workerDone = false;
    m_ownsOperation = true;
    m_holdsPolling = false;
    m_host.beginUntimedOperation();
    m_worker = std::make_unique<WorkerThread>(
        [window = messageHandle(), plan = std::move(plan)](ThreadQueue& queue) {
            sendThreadProc(queue, window, plan);
        });
    m_worker->start();
}

bool CMultiSendDialog::controllerMayTake(int row, int imageScreen, const QByteArray& address)
{
    const CScreen* screen = m_host.document().GetScreen(imageScreen);
    const QString refusal =
        screen ? multiSendRefusal(*screen, address, m_host.foundCards()) : QString();
    if (refusal.isEmpty())
        return true;
    m_list->SetProgressPos(row, 0);
    setOutcome(row, CCountingProgressBar::Outcome::Failed);
    setStatus(row, operationTimePrefix() + languageText(u"ScreenNotSent") + u' ' + refusal, false);
    return false;
}

bool CMultiSendDialog::mayClearTheSigns(const std::vector<int>& imageScreens)
{
    QStringList names;
    for (int index : imageScreens) {
        const CScreen* screen = m_host.document().GetScreen(index);
        const QString name = m_host.screenNodeText(index);
        if (screen && ShowsNothing(*screen) && !names.contains(name))
            names.append(name);
    }
    if (names.isEmpty())
        return true;
    // A repeat that comes round while the question waits must not send.
    const QScopedValueRollback asking(m_sending, true);
    return m_host.prompts().AskYesNo(this, languageKey(u"SendEmptyScreen"), names.join(u'\n'));
}

void CMultiSendDialog::OnStartRepeat()
{
    // At least a second apart: a zero period would send without pause.
    const int seconds = std::max(m_repeatEdit->text().toInt(), 1);
    SetTimer(kRepeatTimer, seconds * kMillisecondsPerSecond);
}

void CMultiSendDialog::OnStopRepeat()
{
    KillTimer(kRepeatTimer);
}

LRESULT CMultiSendDialog::BuildJobData(const WindowMessage& message)
{
    const auto* job = std::any_cast<JobHandle>(&message.payload);
    CScreen* screen = job && *job ? m_host.document().GetScreen((*job)->screen) : nullptr;
    if (!screen)
        return 0;
    ScreenImageInputs inputs;
    inputs.swapBlueGreen = theSystemSettings().swapBlueGreen != 0;
    ScreenSendJob& prepared = (*job)->prepared;
    prepared = PrepareScreenSend(*screen, inputs, DialectScreenAddress);
    for (const ImageNotice& notice : prepared.notices)
        m_host.addLogLine(operationTimePrefix() + notice.text());
    if (prepared.refusal) {
        if (prepared.refusal->key == u"OutOfMemory")
            m_host.prompts().Tell(this, prepared.refusal->key);
        else
            m_host.prompts().Tell(this, languageKey(u"ScreenNotSent"), prepared.refusal->text());
    }
    return 0;
}

LRESULT CMultiSendDialog::OnRowBeginning(WPARAM row, LPARAM)
{
    m_list->SetProgressPos(int(row), 0);
    setOutcome(int(row), CCountingProgressBar::Outcome::Running);
    setStatus(int(row), operationTimePrefix() + languageText(u"GeneratingData"));
    return 0;
}

LRESULT CMultiSendDialog::OnRowStart(const WindowMessage& message)
{
    const auto* start = std::any_cast<RowStart>(&message.payload);
    if (!start || !start->job || !m_list->topLevelItem(start->row))
        return 0;
    const ScreenSendJob& prepared = start->job->prepared;
    if (prepared.headerLength > kShortHeaderLength)
        m_host.addLogLine(operationTimePrefix() + languageText(u"FirstCount"));
    if (prepared.refusal || prepared.series.frames.isEmpty()) {
        const QString reason = prepared.refusal ? prepared.refusal->text() : QString();
        setStatus(start->row, operationTimePrefix() + languageText(u"ScreenNotSent") + reason,
                  false);
        setOutcome(start->row, CCountingProgressBar::Outcome::Failed);
        return 0;
    }
    const FrameQueue& frames = prepared.series.frames;
    MultiSendRow row = multiSendRow(start->row, frames, start->address);
    const std::shared_ptr<TransferChain> rest = row.rest;
    // Every frame's reply is a step, the start and the closing frame too: counted in blocks the
    // bar would pass its total.
    m_list->SetProgressRange(start->row, int(frames.size()));
    // Registered before its first frame leaves: the reply may come at once.
    m_rows.add(std::move(row));
    setStatus(start->row, operationTimePrefix() + languageText(u"SendingData"));
    armRowTimer(start->row);
    m_host.comm().SendTransfer(
        multiSendPacket(frames.first(), messageHandle(), start->address, start->row), rest, false);
    return 1;
}

LRESULT CMultiSendDialog::OnSendThreadDone(WPARAM anyStarted, LPARAM)
{
    m_workerDone = true;
    if (!anyStarted && m_ownsOperation) {
        m_host.endDeviceOperation();
        m_ownsOperation = false;
    }
    finishIfOver();
    return 0;
}

LRESULT CMultiSendDialog::OnSendReply(WPARAM command, LPARAM lParam)
{
    const MultiSendReply reply = decodeMultiSendReply(lParam);
    if (reply.row < 0)
        return 0;
    KillTimer(kRowTimerBase + reply.row);
    const MultiSendStep step = m_rows.onReply(int(command), reply.row, reply.result);
    switch (step.kind) {
    case MultiSendStep::Ignored:
        return 0;
    case MultiSendStep::Completed:
        stepProgress(reply.row);
        setStatus(reply.row, step.status, step.success);
        setOutcome(reply.row, step.success ? CCountingProgressBar::Outcome::Succeeded
                                           : CCountingProgressBar::Outcome::Failed);
        finishIfOver();
        return 0;
    case MultiSendStep::Waiting:
        armRowTimer(reply.row);
        stepProgress(reply.row);
        return 0;
    case MultiSendStep::Failed:
        stepProgress(reply.row);
        setStatus(reply.row, step.status, false);
        setOutcome(reply.row, CCountingProgressBar::Outcome::Failed);
        rowStopped();
        return 0;
    case MultiSendStep::Continue:
        // The library sent the row's next frame as it read this acceptance.
        armRowTimer(reply.row);
        stepProgress(reply.row);
        setStatus(reply.row, step.status);
        return 0;
    }
    return 0;
}

void CMultiSendDialog::OnTimer(int id)
{
    if (id == kRepeatTimer) {
        OnSend();
        return;
    }
    KillTimer(id);
    const int row = id - kRowTimerBase;
    if (!m_rows.timeOut(row))
        return;
    setStatus(row, operationTimePrefix() + languageText(u"SendTimeOut"), false);
    setOutcome(row, CCountingProgressBar::Outcome::Failed);
    rowStopped();
}

void CMultiSendDialog::setStatus(int row, const QString& text, bool success)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    item->setText(kStatusColumn, text);
    // A status wider than its column is elided; the tip holds all of it.
    item->setToolTip(kStatusColumn, text);
    item->setForeground(kStatusColumn, success ? kOperationSuccessColour : kOperationFailureColour);
}

void CMultiSendDialog::setOutcome(int row, CCountingProgressBar::Outcome outcome)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    auto* bar = item ? dynamic_cast<CCountingProgressBar*>(
                           m_list->itemWidget(item, CCheckedList::kProgressColumn))
                     : nullptr;
    if (bar)
        bar->setOutcome(outcome);
}

void CMultiSendDialog::stepProgress(int row)
{
    m_list->SetProgressPos(row, m_list->GetProgressPos(row) + 1);
}

void CMultiSendDialog::armRowTimer(int row)
{
    SetTimer(kRowTimerBase + row, m_host.timings().multiSendRow_ms);
}

void CMultiSendDialog::rowStopped()
{
    if (m_ownsOperation) {
        m_host.endDeviceOperation();
        m_ownsOperation = false;
    }
    // The other rows' frames are still answered: no search may come between them.
    if (!m_holdsPolling && (m_rows.running() > 0 || !m_workerDone)) {
        m_host.holdNetworkPolling();
        m_holdsPolling = true;
    }
    finishIfOver();
}

void CMultiSendDialog::finishIfOver()
{
    if (!m_sending || !m_workerDone || m_rows.running() > 0)
        return;
    m_sending = false;
    m_mode->setEnabled(true);
    m_source->setEnabled(mode() == MultiSendMode::Broadcast);
    if (m_ownsOperation) {
        m_host.endDeviceOperation();
        m_ownsOperation = false;
    }
    if (m_holdsPolling) {
        m_host.releaseNetworkPolling();
        m_holdsPolling = false;
    }
    if (isHidden())
        show();
    if (mode() == MultiSendMode::Broadcast)
        m_source->setEnabled(true);
}

void CMultiSendDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12) {
        m_startRepeat->show();
        m_repeatEdit->show();
        m_stopRepeat->show();
    }
    QDialog::keyPressEvent(event);
}

void CMultiSendDialog::OnClose()
{
    // The replies of a running send still come here: the window only hides until it is over.
    hide();
    if (!m_sending && !m_host.busy())
        deleteLater();
}

void CMultiSendDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    OnClose();
}

void CMultiSendDialog::reject()
{
    OnClose();
}
