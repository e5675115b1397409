#include "platform/app_folders.h"
#include "shell/korbit_app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setApplicationVersion(GetProductVersionName());

    CKorbitApp app;
    // Another Lumexa of this session has been brought forward instead.
    if (!app.ClaimSingleInstance())
        return 0;
    app.LoadPrivateFonts();
    if (!app.InitInstance())
        return 1;
    return app.ExitInstance(application.exec());
}
