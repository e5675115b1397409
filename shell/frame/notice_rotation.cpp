#include "shell/frame/notice_rotation.h"

QString NextNotice(const QStringList& texts, int& index)
{
    if (texts.isEmpty())
        return {};
    index %= int(texts.size());
    return texts[index++];
}

QString NextNotice(const QStringList& texts)
{
    static int processIndex = 0;
    return NextNotice(texts, processIndex);
}
