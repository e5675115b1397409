#include "service/connection/link_test_dialog.h"

#include "controls/colour_label.h"
#include "controls/log/log_line.h"
#include "controls/log/log_list_box.h"
#include "model/settings/language_table.h"
#include "platform/processes/process_output_runner.h"
#include "service/connection/ip_address_edit.h"
#include "service/connection/link_test_graph.h"
#include "service/connection/ping_output.h"
#include "service/status_colours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

CLinkTestDialog::CLinkTestDialog(QWidget* parent, std::unique_ptr<OutputRunner> runner)
    : QDialog(parent)
    , m_runner(runner ? std::move(runner) : std::make_unique<ProcessOutputRunner>())
    , m_ipDest(new IpAddressEdit(this))
    , m_lstStatus(new CLogListBox(this))
    , m_graph(new LinkTestGraph(this))
    , m_stcStatus(new CColourLabel(this))
    , m_edtOutput(new QPlainTextEdit(this))
    , m_begin(new QPushButton(languageText(u"Begin"), this))
    , m_empty(new QPushButton(languageText(u"Empty"), this))
    , m_close(new QPushButton(languageText(u"Close"), this))
{
    setWindowTitle(languageText(u"CommTest"));
    m_ipDest->SetAddress(QString::fromLatin1(kDefaultDestination));
    m_edtOutput->setReadOnly(true);
    m_edtOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstStatus->setFixedHeight(m_lstStatus->fontMetrics().height() * 4);
    m_stcStatus->setMinimumHeight(m_stcStatus->fontMetrics().height() + 4);

    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(new QLabel(languageText(u"DestIP") + u':', this));
    destinationRow->addWidget(m_ipDest, 1);
    destinationRow->addWidget(m_begin);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_empty);
    buttonRow->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_graph);
    layout->addLayout(destinationRow);
    layout->addWidget(m_edtOutput, 1);
    layout->addWidget(m_stcStatus);
    layout->addWidget(m_lstStatus);
    layout->addLayout(buttonRow);
    resize(480, 420);

    m_begin->setDefault(true);
    connect(m_begin, &QPushButton::clicked, this, [this] { OnBegin(); });
    connect(m_empty, &QPushButton::clicked, this, [this] { OnEmpty(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    m_animation.setInterval(kAnimation_ms);
    m_animation.callOnTimeout(this, [this] { OnTimer(); });
}

CLinkTestDialog::~CLinkTestDialog()
{
    m_runner->kill();
}

void CLinkTestDialog::done(int result)
{
    m_runner->kill();
    m_animation.stop();
    QDialog::done(result);
}

void CLinkTestDialog::OnBegin()
{
    if (m_runner->running())
        return;
    const QString address = m_ipDest->address();
    if (address.isEmpty()) {
        m_stcStatus->SetText(languageText(u"InvalidAddress"), kStatusRed,
                             buttonFaceColour(m_stcStatus));
        return;
    }
    m_testedAddress = address;
    m_collected.clear();
    m_linesSeen = 0;
    m_graph->resetLevel();
    const bool started = m_runner->start(
        pingProgram(), pingArguments(address),
        {[this](const QByteArray& piece) { onOutput(piece); }, [this] { onFinished(); }});
    if (!started) {
        m_stcStatus->SetText(languageText(u"PingNotStarted"), kStatusRed,
                             buttonFaceColour(m_stcStatus));
        return;
    }
    m_begin->setEnabled(false);
    m_animation.start();
}

void CLinkTestDialog::OnEmpty()
{
    // A running test's collected output stays: its next piece shows all of it again.
    m_edtOutput->clear();
}

void CLinkTestDialog::OnTimer()
{
    m_graph->step();
}

void CLinkTestDialog::onOutput(const QByteArray& piece)
{
    m_collected += piece;
    const QString text = QString::fromLocal8Bit(m_collected);
    m_edtOutput->setPlainText(text);
    m_edtOutput->verticalScrollBar()->setValue(m_edtOutput->verticalScrollBar()->maximum());
    const QStringList lines = completePingLines(text);
    for (; m_linesSeen < lines.size(); ++m_linesSeen) {
        const QString& line = lines[m_linesSeen];
        if (!isPingReplyLine(line))
            continue;
        m_graph->raiseLevel();
        addStatusLine(line, kLogBlack);
    }
}

void CLinkTestDialog::onFinished()
{
    m_animation.stop();
    m_begin->setEnabled(true);
    const CommVerdict verdict = pingVerdict(QString::fromLocal8Bit(m_collected));
    const QString text = m_testedAddress + u':' + languageText(verdict.key);
    if (verdict.alarm)
        m_stcStatus->SetText(text, kStatusRed, buttonFaceColour(m_stcStatus));
    else
        m_stcStatus->SetText(text, Qt::black, buttonFaceColour(m_stcStatus));
    addStatusLine(text, verdict.lineColour);
}

void CLinkTestDialog::addStatusLine(const QString& text, int colour)
{
    const int line = m_lstStatus->InsertLine(colour, -1, text, kLogWhite);
    if (line >= 0)
        m_lstStatus->SetCurSel(line);
}
