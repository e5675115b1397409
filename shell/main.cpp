#include "platform/app_folders.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setApplicationVersion(GetProductVersionName());

    QMainWindow frame;
    frame.setWindowTitle(GetProductName());
    frame.setMinimumSize(800, 600);
    frame.show();
    return application.exec();
}
