#include "controls/log/log_file.h"

#include "platform/code_page.h"

#include <QFile>

QString formatLogFileLine(const QDateTime& time, const QString& hostName, const QString& text)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + QLatin1Char('[') + hostName +
           QStringLiteral("] ") + text + QStringLiteral("\r\n");
}

bool appendToLogFile(const QString& path, const QString& line)
{
    // Appending keeps what the file held before; a failed write loses only this line.
    const std::optional<QByteArray> bytes = encodeToCodePage(line, kCodePageUtf16Le);
    if (!bytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(*bytes) == bytes->size();
}
