// The movie effects of the multi-colour text: `effect-list`, the effect list as the editor
// builds it after the movie's style reply (with the user's combinations, and their file written
// back), and `movie-calls`, the requests that hand a text to the effect movie.

#include "tools/lxtool/support/command_registry.h"

#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "plugins/colour_text/colour_text_render.h"
#include "plugins/colour_text/combinations/colour_text_combination_file.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"
#include "plugins/colour_text/movie/colour_text_movie_requests.h"

#include "platform/small_file.h"
#include "plugin-api/libraries/editor_library.h"

#include <QFileInfo>

using namespace colour_text;

namespace {

QString entryLine(int index, const EffectListEntry& entry, const std::vector<MovieStyle>& styles,
                  const std::vector<EffectCombination>& combinations)
{
    QStringList fields{QString::number(index)};
    switch (entry.kind) {
    case EffectListEntry::Kind::BuiltIn:
        fields << QStringLiteral("builtin") << entry.text;
        break;
    case EffectListEntry::Kind::Style: {
        const MovieStyle& style = styles[std::size_t(entry.source)];
        fields << QStringLiteral("style") << QString::number(style.frame)
               << QString::number(style.period) << style.name;
        break;
    }
    case EffectListEntry::Kind::Combination: {
        const EffectCombination& combination = combinations[std::size_t(entry.source)];
        fields << QStringLiteral("combination") << combination.name;
        for (const CombinationStep& step : combination.steps)
            fields << (step.style < 0 ? u'!' + step.effectName : step.effectName);
        break;
    }
    }
    return fields.join(u'\t');
}

} // namespace

LXTOOL_COMMAND(effectList, "effect-list", "REPLY [COMBIN-FILE] [--save OUT]", "COMBIN-FILE OUT",
               "print the multi-colour text's effect list after the movie's style reply REPLY, "
               "with the combinations of COMBIN-FILE; --save writes them to OUT as the editor does")
{
    const std::optional<lxtool::ParsedArguments> parsed =
        lxtool::parseArguments(arguments, {QStringLiteral("save")});
    if (!parsed || parsed->positional.isEmpty() || parsed->positional.size() > 2)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("effect-list")));
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    std::vector<MovieStyle> styles = ParseStyleReply(parsed->positional[0]);
    DisplayStyleNames(styles, &theLanguageTable());
    std::vector<EffectCombination> combinations;
    if (parsed->positional.size() == 2) {
        const QString& path = parsed->positional[1];
        FileReadFault fault = FileReadFault::None;
        combinations = LoadEffectCombinations(path, &fault).value_or(combinations);
        // A missing file holds no combinations; one that is there must be read.
        if (fault != FileReadFault::None && QFileInfo::exists(path))
            return lxtool::fileNotRead(path, fault);
    }
    ResolveCombinations(combinations, styles);
    const std::vector<EffectListEntry> list = BuildEffectList(
        BuiltInEffectNames(theLanguageTable()), styles, combinations, CombinationsShown::Always);
    for (std::size_t i = 0; i < list.size(); ++i)
        lxtool::out() << entryLine(int(i), list[i], styles, combinations) << '\n';
    if (parsed->options.contains(QStringLiteral("save"))) {
        const QString path = parsed->options.value(QStringLiteral("save"));
        QString reason;
        const QString problem = SaveEffectCombinations(path, combinations, styles, &reason);
        if (!problem.isEmpty()) {
            lxtool::err() << "lxtool: " << path << ": " << languageText(problem)
                          << (reason.isEmpty() ? QString() : u' ' + reason) << Qt::endl;
            return 1;
        }
    }
    return 0;
}

LXTOOL_COMMAND(movieCalls, "movie-calls", "FILE.rtf --area X,Y,W,H,B --effect E", "FILE.rtf",
               "print the requests that hand an RTF text, as the multi-colour text effect E, to "
               "the effect movie, one a line")
{
    const std::optional<lxtool::ParsedArguments> parsed =
        lxtool::parseArguments(arguments, {QStringLiteral("area"), QStringLiteral("effect")});
    if (!parsed || parsed->positional.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("movie-calls")));
    const QStringList area = parsed->options.value(QStringLiteral("area")).split(u',');
    std::vector<int> numbers;
    for (const QString& field : area) {
        bool ok = false;
        numbers.push_back(field.toInt(&ok));
        if (!ok || numbers.back() < 0)
            numbers.clear();
    }
    const std::optional<qint64> effect =
        lxtool::numberOption(*parsed, QStringLiteral("effect"), 0, 255);
    if (area.size() != 5 || numbers.size() != 5 || !effect)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("movie-calls")));
    LoadStartupLanguage(theLanguageTable(), theSystemSettings());
    const SmallFileRead file = readSmallRegularFile(parsed->positional[0], kLargestPageFile);
    if (!file)
        return lxtool::fileNotRead(parsed->positional[0], file.fault);
    const int catalogue = int(theLanguageTable().GetTextList(u"ChromaglyphEffects").size());
    const int w0 = numbers[2] - 2 * numbers[4];
    const int h0 = numbers[3] - 2 * numbers[4];
    if (w0 <= 0 || h0 <= 0) {
        lxtool::err() << "lxtool: " << languageText(u"ColourTextNoRoom") << Qt::endl;
        return 1;
    }
    // The text as the multi-colour text's editor holds it.
    const RtfReadResult read = ReadItemText(file.bytes);
    lxtool::textReadInPart(parsed->positional[0], read.problemKey);
    for (const QString& request :
         MovieTextRequests(read.document, w0, h0, int(*effect) - catalogue))
        lxtool::out() << request << '\n';
    return 0;
}
