#include "platform/app_folders.h"
#include "shell/app/splash_wnd.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

QList<CSplashWnd*> shownSplashWindows()
{
    QList<CSplashWnd*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* splash = dynamic_cast<CSplashWnd*>(widget);
        if (splash && splash->isVisible())
            windows.append(splash);
    }
    return windows;
}

} // namespace

TEST(CSplashWnd, ShowsThePictureCentredForOneSecondOncePerProcess)
{
    const QImage picture(GetAppDirectory() + QStringLiteral("/images/flash.jpg"));
    ASSERT_FALSE(picture.isNull());
    QWidget mainWindow;
    QElapsedTimer clock;
    clock.start();
    CSplashWnd::ShowSplashScreen(&mainWindow);
    CSplashWnd::ShowSplashScreen(&mainWindow);

    const QList<CSplashWnd*> shown = shownSplashWindows();
    ASSERT_EQ(shown.size(), 1);
    CSplashWnd* splash = shown.first();
    EXPECT_EQ(splash->size(), picture.size());
    EXPECT_EQ(splash->geometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(splash->grab().toImage().convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));

    ASSERT_TRUE(testsupport::processEventsUntil([] { return shownSplashWindows().isEmpty(); }));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), CSplashWnd::kShowFor_ms * 9 / 10);

    CSplashWnd::ShowSplashScreen(&mainWindow);
    EXPECT_TRUE(shownSplashWindows().isEmpty());
}
