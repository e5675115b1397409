#include "plugins/colour_text/effects/colour_text_effect_list.h"

#include "platform/crt_text.h"
#include "plugin-api/language_texts.h"

namespace colour_text {

namespace {

QStringView withoutEdgeCommas(QStringView text)
{
    while (text.startsWith(u','))
        text = text.mid(1);
    while (text.endsWith(u','))
        text.chop(1);
    return text;
}

// "N:NAME"; a token without ":" is all name, with N read as 0.
MovieStyle styleOfToken(QStringView token)
{
    const qsizetype colon = token.indexOf(u':');
    const std::uint32_t number = colon < 0 ? 0 : wcstoul32(token.left(colon));
    MovieStyle style;
    style.frame = std::uint16_t(number & 0xFFFF);
    style.period = std::uint16_t(number >> 16);
    style.name = token.mid(colon + 1).toString();
    style.displayText = style.name;
    return style;
}

} // namespace

bool IsStyleReply(QStringView command)
{
    return command.compare(u"GetStyle", Qt::CaseInsensitive) == 0;
}

std::vector<MovieStyle> ParseStyleReply(QStringView result)
{
    const QStringView text = withoutEdgeCommas(result);
    std::vector<MovieStyle> styles;
    qsizetype start = 0;
    for (qsizetype comma = text.indexOf(u','); comma >= 0; comma = text.indexOf(u',', start)) {
        styles.push_back(styleOfToken(text.mid(start, comma - start)));
        start = comma + 1;
    }
    return styles;
}

void DisplayStyleNames(std::vector<MovieStyle>& styles, const LanguageTexts* texts)
{
    for (MovieStyle& style : styles) {
        style.displayText = style.name;
        if (texts == nullptr)
            continue;
        for (const LanguageTextEntry& entry : texts->GetTextList(style.name)) {
            if (entry.id.isEmpty() && !entry.text.isEmpty()) {
                style.displayText = entry.text;
                break;
            }
        }
    }
}

void ResolveCombinations(std::vector<EffectCombination>& combinations,
                         const std::vector<MovieStyle>& styles)
{
    for (EffectCombination& combination : combinations) {
        for (CombinationStep& step : combination.steps) {
            step.style = -1;
            for (std::size_t i = 0; i < styles.size(); ++i) {
                if (styles[i].name == step.effectName) {
                    step.style = int(i);
                    break;
                }
            }
        }
    }
}

std::vector<EffectListEntry> BuildEffectList(const QStringList& builtIns,
                                             const std::vector<MovieStyle>& styles,
                                             const std::vector<EffectCombination>& combinations,
                                             CombinationsShown shown)
{
    using Kind = EffectListEntry::Kind;
    std::vector<EffectListEntry> list;
    for (qsizetype i = 0; i < builtIns.size(); ++i)
        list.push_back({Kind::BuiltIn, builtIns[i], int(i)});
    for (std::size_t i = 0; i < styles.size(); ++i)
        list.push_back({Kind::Style, styles[i].displayText, int(i)});
    if (shown == CombinationsShown::WithTwoStyles && styles.size() < 2)
        return list;
    for (std::size_t i = 0; i < combinations.size(); ++i)
        list.push_back({Kind::Combination, combinations[i].name, int(i)});
    return list;
}

QStringList BuiltInEffectNames(const LanguageTexts& texts)
{
    QStringList names;
    for (const LanguageTextEntry& entry : texts.GetTextList(u"ChromaglyphEffects"))
        names.push_back(entry.text);
    return names;
}

} // namespace colour_text
