#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Every test process gets a home of its own; nothing touches the real user folders.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/runtime")).toLocal8Bit());
    // The tests' own fonts and rendering rules, whatever the machine has installed; set before Qt
    // reads its font configuration, and handed on to the tools a test starts.
    qputenv("FONTCONFIG_FILE", LUMEXA_BUILD_DIR "/tests/fonts.conf");
    // The communication library of every test reaches loopback only, and no system serial port.
    qputenv("LUMEXA_COMM_LOOPBACK", "1");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumexa"));
    return RUN_ALL_TESTS();
}
