#pragma once

// CScreenNavigator: the screen navigator, the panel the property pane shows while a screen is
// selected. Its left half summarises the screen beside a box that cycles through the advert
// pictures; its right half is a block of buttons that open the controller windows or send a short
// command to the selected screen's controller: clear what it shows, switch its display on or off.
// Three controls, hidden until ShowRepeatControls (F12), send the screen again and again at a
// period the user types; the main frame owns that repetition, which outlives the panel's showing.
//
// The panel reads the selected screen and never changes it. Replies to its commands go to the
// main frame, whose reply texts report them. The windows the buttons open are built elsewhere:
// the panel only calls what it was given.

#include "controls/property_panels.h"
#include "service/controller/screen_navigator_form.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

class CHtmlWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ServiceHost;

// What the panel is given: the host of the service windows (asked at each use, since its owner
// may replace it), the ways into the windows the buttons open, and the advert pictures.
struct ScreenPanelLinks
{
    std::function<ServiceHost&()> host;
    std::function<void()> openScreenSettings;
    std::function<void()> openCommSettings;
    std::function<void()> openTimeSettings;
    std::function<void()> openBrightness;
    std::function<void()> openTimedSwitch;
    std::function<void()> openScreenTest;
    // The pictures to cycle through, read at each step; none while no advert settings loaded.
    std::function<QList<AdvertSlide>()> adverts;
    int advertPeriod_ms = 2500;
};

class CScreenNavigator : public ScreenPanel
{
public:
    static constexpr int kDefaultAdvertPeriod_ms = 2500;

    explicit CScreenNavigator(ScreenPanelLinks links, QWidget* parent = nullptr);
    ~CScreenNavigator() override;

    void ShowScreenInfo(CScreen* screen) override;
    void UpdateLanguageTexts() override;
    // The repeat controls become visible for good.
    void ShowRepeatControls();

    void OnClearDisplay();
    void OnOpenScreen();
    void OnCloseScreen();
    void OnRepeatSend();
    void OnStopRepeatSend();
    // Shows the next advert picture while the adverts are on.
    void OnAdvertTimer();
    // Opens the link of the picture on show, if it has one.
    void OnAdvertClicked();

    QLabel* summary() const { return m_summary; }
    QLabel* advertBox() const { return m_advertBox; }
    QLineEdit* periodEdit() const { return m_periodEdit; }
    QPushButton* repeatButton() const { return m_repeatSend; }
    QPushButton* stopRepeatButton() const { return m_stopRepeatSend; }
    // The navigator's buttons, in the order of their captions' keys (kButtonKeys).
    const QList<QPushButton*>& navigatorButtons() const { return m_buttons; }
    CHtmlWindow* linkWindow() const { return m_linkWindow; }
    const std::optional<AdvertSlide>& slideOnShow() const { return m_onShow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSummary();
    QWidget* buildNavigator();
    void sendDisplaySwitch(std::uint8_t controlCode);

    ScreenPanelLinks m_links;
    QGroupBox* m_summaryBox = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_advertBox = nullptr;
    QGroupBox* m_navigatorBox = nullptr;
    QList<QPushButton*> m_buttons;
    QPushButton* m_repeatSend = nullptr;
    QLineEdit* m_periodEdit = nullptr;
    QPushButton* m_stopRepeatSend = nullptr;
    CHtmlWindow* m_linkWindow = nullptr;
    QTimer m_advertTimer;
    AdvertCycle m_cycle;
    QList<AdvertSlide> m_slides;
    std::optional<AdvertSlide> m_onShow;
};
