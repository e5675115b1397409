#include "plugins/common/effect_lists.h"

#include "plugin-api/language_texts.h"

#include <algorithm>

namespace {

// The continuous moves above random are chosen apart from the display list.
constexpr int kHighestEffectInDisplayList = kRandomEffect;

// The entries of `key` whose id is an effect code, ordered by code.
EffectList effectList(const LanguageTexts& texts, const char16_t* key, int highestCode)
{
    struct Entry
    {
        int code;
        QString name;
    };
    std::vector<Entry> entries;
    for (const LanguageTextEntry& entry : texts.GetTextList(key)) {
        bool number = false;
        const int code = entry.id.toInt(&number);
        if (number && code >= 0 && code <= highestCode)
            entries.push_back({code, entry.text});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.code < b.code; });
    EffectList list;
    for (const Entry& entry : entries) {
        list.codes.push_back(entry.code);
        list.names << entry.name;
    }
    return list;
}

} // namespace

bool IsContinuousEffect(int displayEffect)
{
    return displayEffect >= kContinuousLeft && displayEffect <= kContinuousUp;
}

int EffectList::indexOf(int code) const
{
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : int(found - codes.begin());
}

EffectList DisplayEffectList(const LanguageTexts& texts)
{
    return effectList(texts, u"DisplayEffects", kHighestEffectInDisplayList);
}

EffectList ClearEffectList(const LanguageTexts& texts)
{
    return effectList(texts, u"ClearEffects", kNoClear);
}

QString DisplayEffectName(const LanguageTexts& texts, int code)
{
    const QString id = QString::number(code);
    for (const LanguageTextEntry& entry : texts.GetTextList(u"DisplayEffects")) {
        if (entry.id == id)
            return entry.text;
    }
    return id;
}
