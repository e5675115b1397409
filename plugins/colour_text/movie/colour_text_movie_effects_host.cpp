#include "plugins/colour_text/movie/colour_text_movie_effects_host.h"

#include "plugins/colour_text/combinations/colour_text_combination_file.h"

namespace colour_text {

bool MovieEffectsHost::startMovie(EffectMovie::CommandHandler onCommand)
{
    m_movie.setCommandHandler(std::move(onCommand));
    m_available = m_movie.start();
    return m_available;
}

bool MovieEffectsHost::takeStyleReply(QStringView command, QStringView result,
                                      const LanguageTexts* texts)
{
    if (!IsStyleReply(command))
        return false;
    m_styles = ParseStyleReply(result);
    DisplayStyleNames(m_styles, texts);
    ResolveCombinations(m_combinations, m_styles);
    m_movie.setLoaded(true);
    return true;
}

void MovieEffectsHost::loadCombinations(const QString& path)
{
    if (std::optional<std::vector<EffectCombination>> read = LoadEffectCombinations(path))
        m_combinations = std::move(*read);
    ResolveCombinations(m_combinations, m_styles);
}

QString MovieEffectsHost::saveCombinations(const QString& path) const
{
    return SaveEffectCombinations(path, m_combinations, m_styles);
}

std::vector<EffectListEntry> MovieEffectsHost::effectList(const QStringList& builtIns,
                                                          const LanguageTexts* texts,
                                                          CombinationsShown shown)
{
    DisplayStyleNames(m_styles, texts);
    return BuildEffectList(builtIns, m_styles, m_combinations, shown);
}

} // namespace colour_text
