#include "platform/app_folders.h"
#include "shell/item_plugin_manager.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(GetProductName());
    QApplication::setApplicationVersion(GetProductVersionName());

    // The plug-in host outlives every window: the item plug-ins are unloaded only after the main
    // frame and the editors inside it are gone.
    CItemPluginManager pluginHost;

    QMainWindow frame;
    frame.setWindowTitle(GetProductName());
    frame.setMinimumSize(800, 600);
    frame.show();
    return application.exec();
}
