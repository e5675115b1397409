#include "service/controller/screen_navigator.h"

#include "controls/user_prompts.h"
#include "controls/windows/desktop_opener.h"
#include "controls/windows/html_browser.h"
#include "controls/windows/html_window.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "protocol/command_packets.h"
#include "service/device_operations.h"
#include "service/found_controllers.h"
#include "service/sends/controller_sends.h"
#include "service/service_host.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <array>

namespace {

constexpr int kNavigatorColumns = 3;
constexpr int kAdvertBoxWidth = 200;

QPushButton* addButton(QGridLayout* grid, int index, const std::function<void()>& handler)
{
    auto* button = new QPushButton;
    grid->addWidget(button, index / kNavigatorColumns, index % kNavigatorColumns);
    QObject::connect(button, &QPushButton::clicked, button, [handler] {
        if (handler)
            handler();
    });
    return button;
}

} // namespace

CScreenNavigator::CScreenNavigator(ScreenPanelLinks links, QWidget* parent)
    : ScreenPanel(parent)
    , m_links(std::move(links))
{
    setObjectName(QStringLiteral("ScreenNavigator"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildSummary(), 1);
    layout->addWidget(buildNavigator(), 1);
    m_linkWindow = new CHtmlWindow(this);
    // Adverts run only when there are advert settings to read pictures from.
    if (m_links.adverts) {
        m_advertTimer.callOnTimeout(this, [this] { OnAdvertTimer(); });
        m_advertTimer.start(m_links.advertPeriod_ms > 0 ? m_links.advertPeriod_ms
                                                        : kDefaultAdvertPeriod_ms);
    }
    UpdateLanguageTexts();
}

CScreenNavigator::~CScreenNavigator() = default;

QWidget* CScreenNavigator::buildSummary()
{
    m_summaryBox = new QGroupBox;
    auto* row = new QHBoxLayout(m_summaryBox);
    m_summary = new QLabel;
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_advertBox = new QLabel;
    m_advertBox->setFixedWidth(kAdvertBoxWidth);
    m_advertBox->setCursor(Qt::PointingHandCursor);
    m_advertBox->installEventFilter(this);
    row->addWidget(m_summary, 1);
    row->addWidget(m_advertBox);
    return m_summaryBox;
}

QWidget* CScreenNavigator::buildNavigator()
{
    m_navigatorBox = new QGroupBox;
    auto* column = new QVBoxLayout(m_navigatorBox);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    const std::array<std::function<void()>, 9> handlers = {
        m_links.openScreenSettings,   m_links.openCommSettings,   m_links.openTimeSettings,
        m_links.openBrightness,       m_links.openTimedSwitch,    m_links.openScreenTest,
        [this] { OnClearDisplay(); }, [this] { OnOpenScreen(); }, [this] { OnCloseScreen(); },
    };
    for (std::size_t i = 0; i < handlers.size(); ++i)
        m_buttons.append(addButton(grid, int(i), handlers[i]));

    auto* repeatRow = new QHBoxLayout;
    m_repeatSend = new QPushButton;
    m_periodEdit = new QLineEdit;
    m_periodEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_periodEdit));
    m_stopRepeatSend = new QPushButton;
    connect(m_repeatSend, &QPushButton::clicked, this, [this] { OnRepeatSend(); });
    connect(m_stopRepeatSend, &QPushButton::clicked, this, [this] { OnStopRepeatSend(); });
    for (QWidget* control :
         {static_cast<QWidget*>(m_repeatSend), static_cast<QWidget*>(m_periodEdit),
          static_cast<QWidget*>(m_stopRepeatSend)}) {
        repeatRow->addWidget(control);
        control->hide();
    }
    column->addLayout(repeatRow);
    column->addStretch();
    return m_navigatorBox;
}

void CScreenNavigator::UpdateLanguageTexts()
{
    m_summaryBox->setTitle(languageText(u"ScreenParameters"));
    m_navigatorBox->setTitle(languageText(u"FeatureNavigator"));
    const std::array<QString, 9> captions = {
        languageText(u"mScreenSetting"),    languageText(u"mCommSetting"),
        languageText(u"mTimeSetting"),      languageText(u"mLuminanceSetting"),
        languageText(u"TimeSwitch"),        languageText(u"ScreenTest"),
        languageText(u"mClearDisplayData"), languageText(u"OpenScreen"),
        languageText(u"CloseScreen"),
    };
    for (std::size_t i = 0; i < captions.size(); ++i)
        m_buttons[int(i)]->setText(captions[i]);
    m_repeatSend->setText(languageText(u"RepeatSend"));
    m_stopRepeatSend->setText(languageText(u"StopRepeatSend"));
}

void CScreenNavigator::ShowScreenInfo(CScreen* screen)
{
    if (!screen)
        return;
    m_summary->setText(ScreenSummaryText(*screen));
    // The cycle starts again at the first picture, shown at once.
    m_cycle.next = 0;
    OnAdvertTimer();
}

void CScreenNavigator::ShowRepeatControls()
{
    m_repeatSend->show();
    m_periodEdit->show();
    m_stopRepeatSend->show();
}

void CScreenNavigator::OnClearDisplay()
{
    ServiceHost& host = m_links.host();
    if (!host.prompts().AskYesNo(this, languageKey(u"DeleteThisData")))
        return;
    host.sendFile(deviceop::kClearDisplay, {}, nullptr, false);
}

void CScreenNavigator::OnOpenScreen()
{
    sendDisplaySwitch(ControlScreenOn);
}

void CScreenNavigator::OnCloseScreen()
{
    sendDisplaySwitch(ControlScreenOff);
}

void CScreenNavigator::sendDisplaySwitch(std::uint8_t controlCode)
{
    ServiceHost& host = m_links.host();
    CScreen* screen = host.selectedScreen();
    if (!screen)
        return;
    QString refusal = FoundControllerRefusal(host);
    // The main frame receives the reply and reports it.
    if (refusal.isEmpty())
        refusal = SendParameterCommand(host, nullptr, controlCode).reasonKey;
    if (!refusal.isEmpty())
        host.prompts().Tell(this, refusal);
}

void CScreenNavigator::OnRepeatSend()
{
    ServiceHost& host = m_links.host();
    const std::optional<int> period_s = RepeatPeriodFromText(m_periodEdit->text());
    if (!period_s) {
        host.prompts().Tell(this, languageKey(u"RepeatPeriodTooShort"));
        return;
    }
    host.startRepeatSend(*period_s);
}

void CScreenNavigator::OnStopRepeatSend()
{
    m_links.host().stopRepeatSend();
}

void CScreenNavigator::OnAdvertTimer()
{
    if (!m_links.adverts || !theSystemSettings().showMakerNotices)
        return;
    const QList<AdvertSlide> slides = m_links.adverts();
    // New pictures were taken over: the cycle starts again with the first.
    if (slides != m_slides) {
        m_slides = slides;
        m_cycle.next = 0;
    }
    m_onShow = m_cycle.step(m_slides);
    if (!m_onShow)
        return;
    const QImage picture(m_onShow->picture);
    // A picture that cannot be read leaves the box empty until the next one.
    if (picture.isNull()) {
        m_advertBox->clear();
        return;
    }
    m_advertBox->setPixmap(QPixmap::fromImage(
        picture.scaled(m_advertBox->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void CScreenNavigator::OnAdvertClicked()
{
    if (!m_onShow || m_onShow->link.isEmpty())
        return;
    const QUrl link = QUrl::fromUserInput(m_onShow->link);
    // Pages from the network open in the user's own browser.
    if (CHtmlBrowser::isRemote(link)) {
        openWithDesktop(link);
        return;
    }
    m_linkWindow->browser()->setSource(link);
    m_linkWindow->show();
    m_linkWindow->move(mapToGlobal(rect().center()) - m_linkWindow->rect().center());
}

bool CScreenNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_advertBox && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnAdvertClicked();
        return true;
    }
    return ScreenPanel::eventFilter(watched, event);
}
