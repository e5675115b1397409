#pragma once

// What the multi-colour text editor keeps of the movie effects: the effect movie it hosts, the
// styles the movie reported with "GetStyle", and the user's effect combinations. The movie is
// available once it started; its loaded flag is set when its style list has arrived, and only
// then do the movie effects show in the effect list. The combinations are read from their file
// when the editor loads an item, changed in place by the combination editor and written back
// when it closes; the builds of the preview play them as they stand.
//
// User-interface thread only.

#include "plugins/colour_text/effects/colour_text_effect_list.h"
#include "plugins/colour_text/movie/colour_text_movie.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class LanguageTexts;

namespace colour_text {

class MovieEffectsHost
{
public:
    // Starts the movie, whose commands (its style reply among them) go to `onCommand`. True when
    // it started: the movie effects and their combination editor are available.
    bool startMovie(EffectMovie::CommandHandler onCommand);
    bool isMovieAvailable() const { return m_available; }
    bool isMovieLoaded() const { return m_movie.isLoaded(); }

    // The movie's command: a "GetStyle" reply replaces the styles (shown through `texts`),
    // resolves the combinations against them and sets the movie's loaded flag. False for any
    // other command, which changes nothing.
    bool takeStyleReply(QStringView command, QStringView result, const LanguageTexts* texts);

    // The combinations of the file at `path`, resolved against the styles; a missing, unreadable
    // or empty file leaves the list as it was.
    void loadCombinations(const QString& path);
    // Writes the combinations to `path`; the language key of a failure, empty on success.
    QString saveCombinations(const QString& path) const;

    // The effect list: `builtIns`, then the styles shown through `texts`, then the combinations
    // as `shown` says.
    std::vector<EffectListEntry> effectList(const QStringList& builtIns, const LanguageTexts* texts,
                                            CombinationsShown shown);

    // The lists the combination editor changes in place.
    std::vector<MovieStyle>& styles() { return m_styles; }
    std::vector<EffectCombination>& combinations() { return m_combinations; }
    const std::vector<EffectCombination>& combinations() const { return m_combinations; }

private:
    EffectMovie m_movie;
    bool m_available = false;
    std::vector<MovieStyle> m_styles;
    std::vector<EffectCombination> m_combinations;
};

} // namespace colour_text
