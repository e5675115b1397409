#include "controls/lists/list_sort.h"

#include "platform/crt_text.h"

#include <algorithm>

namespace {

constexpr int kDateLength = 10;

bool isAllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool isDate(QStringView text)
{
    if (text.size() != kDateLength || text[2] != u'/' || text[5] != u'/')
        return false;
    return isAllDigits(text.mid(0, 2)) && isAllDigits(text.mid(3, 2)) &&
           isAllDigits(text.mid(6, 4));
}

// Numbers sort before dates, and dates before other texts.
enum class TextKind { Number, Date, Text };

TextKind kindOf(QStringView text)
{
    if (isAllDigits(text))
        return TextKind::Number;
    return isDate(text) ? TextKind::Date : TextKind::Text;
}

int compareInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareDates(QStringView a, QStringView b)
{
    if (const int year = compareInts(wtoi(a.mid(6, 4)), wtoi(b.mid(6, 4))))
        return year;
    if (const int month = compareInts(wtoi(a.mid(3, 2)), wtoi(b.mid(3, 2))))
        return month;
    return compareInts(wtoi(a.mid(0, 2)), wtoi(b.mid(0, 2)));
}

} // namespace

int compareListTexts(const QString& a, const QString& b)
{
    // Both texts are classified, so that mixed columns still sort in one consistent order.
    const TextKind kind = kindOf(a);
    if (const int byKind = compareInts(int(kind), int(kindOf(b))))
        return byKind;
    if (kind == TextKind::Number)
        return compareInts(wtoi(a), wtoi(b));
    if (kind == TextKind::Date)
        return compareDates(a, b);
    return QString::compare(a, b, Qt::CaseSensitive);
}
