#include "platform/app_folders.h"
#include "shell/app/korbit_app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setApplicationVersion(GetProductVersionName());

    CKorbitApp app;
    return RunLumexa(app, [] { return QApplication::exec(); });
}
