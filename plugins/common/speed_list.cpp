#include "plugins/common/speed_list.h"

#include "plugin-api/language_texts.h"

#include <algorithm>

namespace {

// What a stored speed of none shows.
constexpr int kFallbackSpeed = 15;

} // namespace

const std::vector<int>& SpeedChoices()
{
    static const std::vector<int> choices = [] {
        std::vector<int> values;
        for (int speed = 1; speed < 10; ++speed)
            values.push_back(speed);
        for (int speed = 10; speed < 100; speed += 5)
            values.push_back(speed);
        for (int speed = 100; speed <= 200; speed += 20)
            values.push_back(speed);
        return values;
    }();
    return choices;
}

QStringList SpeedTexts(const LanguageTexts& texts)
{
    QStringList list;
    for (int speed : SpeedChoices())
        list << QString::number(speed);
    list.front() += u'(' + texts.GetText(u"Fastest") + u')';
    list.back() += u'(' + texts.GetText(u"Slowest") + u')';
    return list;
}

int SpeedEntryIndex(int speed)
{
    const std::vector<int>& choices = SpeedChoices();
    int wanted = speed;
    if (speed < 1)
        wanted = kFallbackSpeed;
    else if (speed > choices.back())
        wanted = choices.back();
    else if (speed > 100)
        wanted = speed - speed % 20;
    else if (speed > 10)
        wanted = speed - speed % 5;
    const auto found = std::find(choices.begin(), choices.end(), wanted);
    return found == choices.end() ? 0 : int(found - choices.begin());
}

int SpeedOfText(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}
