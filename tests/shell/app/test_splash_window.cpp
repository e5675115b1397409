#include "platform/app_folders.h"
#include "shell/app/splash_window.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

QList<CSplashWindow*> shownSplashWindows()
{
    QList<CSplashWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* splash = dynamic_cast<CSplashWindow*>(widget);
        if (splash && splash->isVisible())
            windows.append(splash);
    }
    return windows;
}

} // namespace

TEST(CSplashWindow, ShowsThePictureCentredForOneSecondOncePerProcess)
{
    const QImage picture(GetAppDirectory() + QStringLiteral("/images/flash.jpg"));
    ASSERT_FALSE(picture.isNull());
    QWidget mainWindow;
    QElapsedTimer clock;
    clock.start();
    CSplashWindow::ShowSplashScreen(&mainWindow);
    CSplashWindow::ShowSplashScreen(&mainWindow);

    const QList<CSplashWindow*> shown = shownSplashWindows();
    ASSERT_EQ(shown.size(), 1);
    CSplashWindow* splash = shown.first();
    EXPECT_EQ(splash->size(), picture.size());
    EXPECT_EQ(splash->geometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(splash->grab().toImage().convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));

    ASSERT_TRUE(testsupport::processEventsUntil([] { return shownSplashWindows().isEmpty(); }));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), CSplashWindow::kShowFor_ms * 9 / 10);

    CSplashWindow::ShowSplashScreen(&mainWindow);
    EXPECT_TRUE(shownSplashWindows().isEmpty());
}
