// Every service window at the size it opens with shows its texts whole, in English and in Chinese,
// answers of the controller included.

#include "model/project/controller_models.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/connection/connection_sheet.h"
#include "service/connection/ip_tool_sheet.h"
#include "service/connection/link_test_dialog.h"
#include "service/connection/network_page.h"
#include "service/connection/serial_port_page.h"
#include "service/controller/brightness_dialog.h"
#include "service/controller/clock_dialog.h"
#include "service/controller/display_patterns_dialog.h"
#include "service/controller/firmware_dialog.h"
#include "service/controller/power_schedule_dialog.h"
#include "service/controller/restart_time_dialog.h"
#include "service/controller/screen_navigator.h"
#include "service/field_widths.h"
#include "service/search/controller_search_dialog.h"
#include "shell/frame/controller_traffic/controller_activity.h"
#include "shell/frame/main_frame.h"
#include "tests/service/service_support.h"
#include "tests/service/text_fit_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The first controller model that offers the media of `flags`; -1 when none does.
int modelOffering(std::uint8_t flags)
{
    for (int type = 0; type < 256; ++type) {
        if ((GetCardTypeFlag(type) & flags) == flags)
            return type;
    }
    return -1;
}

struct Fixture
{
    testsupport::ServiceFrame f;
    CScreen* screen = nullptr;
};

using Measure = std::function<void(const QString& state)>;

struct DialogCase
{
    const char* name;
    std::function<std::unique_ptr<QWidget>(Fixture&)> open;
    // Shows in the window what the controller's answer shows; null for a window without one.
    std::function<void(QWidget&)> answer;
    // Puts the window into each state worth measuring and measures it; null: every tab.
    std::function<void(QWidget&, const Measure&)> walk;
};

// An answer of the controller to the window's operation, as the library delivers it.
std::function<void(QWidget&)> reply(MessageId message, int kind, int result)
{
    return [=](QWidget& window) { sendMessage(&window, message, WPARAM(kind), LPARAM(result)); };
}

void everyTab(QWidget& window, const Measure& measure)
{
    auto* tabs = window.findChild<QTabWidget*>();
    if (!tabs) {
        measure(QString());
        return;
    }
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        measure(tabs->tabText(tab));
    }
}

// The network page shows other controls in each of its modes.
void everyTabAndMode(QWidget& window, const Measure& measure)
{
    auto* network = static_cast<CConnectionSheet*>(&window)->networkPage();
    for (int mode : {CNetworkPage::kSimplifyMode, CNetworkPage::kCustomIpMode}) {
        network->SetMode(mode);
        everyTab(window,
                 [&](const QString& tab) { measure(tab + u", mode "_s + QString::number(mode)); });
    }
}

// The widest dates of a two-digit day: the date a user sees late in any month.
void everyMonth(QWidget& window, const Measure& measure)
{
    auto* clock = static_cast<CClockDialog*>(&window);
    clock->systemTimeBox()->setChecked(false);
    for (int month = 1; month <= 12; ++month) {
        clock->dateEdit()->setDate(QDate(2088, month, 28));
        measure(clock->dateEdit()->text());
    }
}

const DialogCase kDialogs[] = {
    {"clock", [](Fixture& x) { return std::make_unique<CClockDialog>(x.f.host()); },
     reply(WM_DEVICE_REPLY, 1, 1), everyMonth},
    {"timed restart", [](Fixture& x) { return std::make_unique<CRestartTimeDialog>(x.f.host()); },
     reply(WM_DEVICE_REPLY2, 19, 0), nullptr},
    {"timed on/off",
     [](Fixture& x) { return std::make_unique<CPowerScheduleDialog>(x.f.host(), *x.screen); },
     reply(WM_DEVICE_REPLY2, 3, 0), nullptr},
    {"brightness",
     [](Fixture& x) { return std::make_unique<CBrightnessDialog>(x.f.host(), *x.screen); },
     reply(WM_DEVICE_REPLY, 2, 1), nullptr},
    {"test patterns",
     [](Fixture& x) { return std::make_unique<CDisplayPatternsDialog>(x.f.host()); },
     reply(WM_DEVICE_REPLY, 164, 1), nullptr},
    {"communication settings",
     [](Fixture& x) {
         x.screen->cardType = modelOffering(kMediaEthernet | kMediaSerial);
         return std::make_unique<CConnectionSheet>(x.f.host());
     },
     [](QWidget& window) {
         const auto& sheet = static_cast<CConnectionSheet&>(window);
         reply(WM_DEVICE_REPLY2, 14, 0)(*sheet.networkPage());
         reply(WM_DEVICE_REPLY, 235, 1)(*sheet.serialPage());
     },
     everyTabAndMode},
    {"communication settings over Wi-Fi",
     [](Fixture& x) {
         x.screen->cardType = modelOffering(kMediaWifi);
         return std::make_unique<CConnectionSheet>(x.f.host());
     },
     nullptr, nullptr},
    {"IP management", [](Fixture& x) { return std::make_unique<CIpToolSheet>(x.f.host(), true); },
     nullptr, nullptr},
    {"sending files", [](Fixture& x) { return std::make_unique<CFirmwareDialog>(x.f.host()); },
     nullptr, nullptr},
    {"finding screens",
     [](Fixture& x) { return std::make_unique<CControllerSearchDialog>(x.f.host()); }, nullptr,
     nullptr},
    {"communication test", [](Fixture&) { return std::make_unique<CLinkTestDialog>(); }, nullptr,
     nullptr},
    {"screen parameters",
     [](Fixture& x) {
         auto panel = std::make_unique<CScreenNavigator>(ScreenPanelLinks{});
         panel->ShowScreenInfo(x.screen);
         return panel;
     },
     nullptr, nullptr},
};

class DialogTextsFit : public ::testing::TestWithParam<const char16_t*>
{
protected:
    void SetUp() override
    {
        // The date pickers follow the locale; the C locale's dates name their months.
        QLocale::setDefault(QLocale::c());
        x.screen = x.f.addScreen(kMediumEthernet);
        ASSERT_FALSE(theLanguageTable().LoadLanguage(QString::fromUtf16(GetParam())).isEmpty());
    }
    void TearDown() override
    {
        theLanguageTable().LoadLanguage(u"English"_s);
        QLocale::setDefault(QLocale::system());
    }

    Fixture x;
};

TEST_P(DialogTextsFit, AtTheirOpeningSizeAndAfterAnAnswer)
{
    for (const DialogCase& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        std::unique_ptr<QWidget> window = dialog.open(x);
        window->show();
        QApplication::processEvents();
        if (dialog.answer) {
            dialog.answer(*window);
            QApplication::processEvents();
        }
        const auto measure = [&](const QString& state) {
            QApplication::processEvents();
            const QStringList cut = testsupport::cutTexts(*window);
            EXPECT_TRUE(cut.isEmpty()) << state.toStdString() << "\n"
                                       << cut.join(u'\n').toStdString();
        };
        (dialog.walk ? dialog.walk : everyTab)(*window, measure);
        x.f.frame().activity().EndDeviceOperation();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTextsFit, ::testing::Values(u"English", u"简体中文"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "English" : "Chinese");
                         });

// A picker fitted to its widest content shows it whole, whatever its format and font: the first
// and last dates of its range are not its widest.
TEST(DateTimePickerWidth, ShowsItsWidestContentWhole)
{
    struct Case
    {
        const char* family;
        const char* format;
    };
    const Case cases[] = {
        {"DejaVu Sans", "HH:mm:ss"},
        {"DejaVu Sans", "d MMM yyyy"},
        {"WenQuanYi Micro Hei", "HH:mm:ss"},
        {"WenQuanYi Micro Hei", "d MMM yyyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.format);
        QWidget window;
        window.setFont(QFont(QString::fromLatin1(c.family), 9));
        window.setLocale(QLocale::c());
        auto* picker = new QDateTimeEdit(&window);
        picker->setDisplayFormat(QString::fromLatin1(c.format));
        picker->setDateRange(QDate(1970, 1, 1), QDate(2106, 2, 6));
        fitToWidestContent(*picker);
        picker->adjustSize();
        window.show();
        const QString widest = widestDateTimeText(*picker);
        picker->setDateTime(QLocale::c().toDateTime(widest, picker->displayFormat()));
        ASSERT_EQ(picker->text(), widest);
        QApplication::processEvents();
        const QStringList cut = testsupport::cutTexts(window);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }
}

} // namespace
