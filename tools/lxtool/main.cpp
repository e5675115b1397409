// lxtool COMMAND [ARGUMENTS...]: runs one of the system's own functions from the command line.

#include "tools/lxtool/support/command_registry.h"

#include "platform/app_folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

void printHelp()
{
    QTextStream& out = lxtool::out();
    out << "usage: lxtool COMMAND [ARGUMENTS...]\n"
           "       lxtool --help | --version\n\n"
           "A developer's driver of Lumexa's own functions, for tests, benchmarks and reviews.\n\n"
           "Commands:\n";
    for (const lxtool::Command& command : lxtool::commands()) {
        const QString synopsis =
            QLatin1String(command.name) + QLatin1Char(' ') + QLatin1String(command.usage);
        out << "  " << synopsis.leftJustified(44) << ' ' << command.summary << '\n';
    }
    out << Qt::flush;
}

} // namespace

int main(int argc, char** argv)
{
    // Commands draw pictures and may load plug-ins, but never show a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder even when it shows nothing.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime =
            QDir::tempPath().toLocal8Bit() + "/lumexa-runtime-" + QByteArray::number(getuid());
        if (QDir().mkpath(QString::fromLocal8Bit(runtime))) {
            QFile::setPermissions(QString::fromLocal8Bit(runtime),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtime);
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumexa"));

    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h") || arguments.first() == QLatin1String("help")) {
        printHelp();
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments.first() == QLatin1String("--version") ||
        arguments.first() == QLatin1String("-v")) {
        lxtool::out() << "lxtool " << GetProductVersion() << Qt::endl;
        return 0;
    }
    const QString name = arguments.takeFirst();
    const lxtool::Command* command = lxtool::findCommand(name);
    if (!command) {
        lxtool::err() << "lxtool: unknown command '" << name << "' (see lxtool --help)" << Qt::endl;
        return 2;
    }
    const int status = lxtool::runCommand(*command, arguments);
    lxtool::out().flush();
    lxtool::err().flush();
    return status;
}
