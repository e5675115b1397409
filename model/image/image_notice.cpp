#include "model/image/image_notice.h"

#include "model/settings/language_table.h"

// In one pass: an argument (a file's path) may itself hold "%1" or "%4", which stays as it is.
QString ImageNotice::text() const
{
    const QString pattern = languageText(key);
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const qsizetype digit = i + 1;
        const int number = digit < pattern.size() ? pattern[digit].digitValue() : -1;
        if (pattern[i] == u'%' && number >= 1 && number <= arguments.size()) {
            text += arguments[number - 1];
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}
