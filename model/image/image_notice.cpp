#include "model/image/image_notice.h"

#include "model/settings/language_table.h"

QString ImageNotice::text() const
{
    QString text = languageText(key);
    for (const QString& argument : arguments)
        text = text.arg(argument);
    return text;
}
