#pragma once

// The frame engine's side of the movie effects: it hands the item's text to the effect movie,
// chooses the style (or the step of a combination) of each frame and captures the movie's
// picture of it. A frame is taken only once the movie has drawn a few captures of a newly loaded
// style, so that no frame shows the style before it has rendered.

#include "lxedit/rtf/rich_document.h"
#include "plugins/colour_text/effects/colour_text_effect_list.h"
#include "plugins/colour_text/frames/colour_text_frame_geometry.h"
#include "plugins/colour_text/movie/colour_text_movie.h"

#include <QImage>

#include <memory>
#include <vector>

namespace colour_text {

// Captures made since a style was loaded before a frame may be used.
constexpr int kSettleCaptures = 4;
// The frame number that captures the movie's view as it stands, whatever style it plays.
constexpr int kCurrentMovieView = -1;

class MovieCapture
{
public:
    // `movie` must outlive this object.
    MovieCapture(EffectMovie& movie, std::vector<MovieStyle> styles,
                 std::vector<EffectCombination> combinations);

    // Sends `document` to the movie for movie effect `movieEffect` on an inner area of w0 x h0;
    // false (nothing sent) while the movie's loaded flag is clear.
    bool sendText(const RichDocument& document, int innerWidth, int innerHeight, int movieEffect);

    // The movie's picture (row bits x h0) for movie effect e at frame p: style e, or combination
    // e - styles; p = kCurrentMovieView draws the current view. Black for an index outside both
    // lists, and for a combination's first capture after a load.
    QImage capture(int movieEffect, int p, int rowBits, int innerHeight);

    // Frame p once the movie has settled: captures until kSettleCaptures have been made since
    // the last load, and returns the last. The current view loads nothing and is taken at once.
    QImage settledFrame(int movieEffect, int p, int rowBits, int innerHeight);

    int capturedSinceLoad() const { return m_captured; }
    int loadedStyle() const { return m_loadedStyle; }

private:
    const MovieStyle* styleAt(int index) const;
    void loadStyle(int index);
    void captureStyle(QImage& picture, int index, int p);
    void captureCombination(QImage& picture, const EffectCombination& combination, int p);
    void drawView(QImage& picture) const;

    EffectMovie& m_movie;
    std::vector<MovieStyle> m_styles;
    std::vector<EffectCombination> m_combinations;
    int m_loadedStyle = -1;
    QString m_target;
    int m_step = -1;
    int m_captured = 0;
};

// A movie and its capture for one build without an editor: the movie is started and its style
// list taken as the editor takes it.
struct MovieSession
{
    EffectMovie movie;
    std::unique_ptr<MovieCapture> capture;
    int movieEffect = -1;

    // Frame p settled and placed in a frame picture: row bits x h0, inner column 0 at bit lead.
    QImage frame(int p, const TextFrameGeometry& geometry);
};
// The session of movie effect `movieEffect` with `document` handed to the movie, playing the
// user's `combinations` (resolved against the movie's styles by name); null when the movie does
// not start.
std::shared_ptr<MovieSession> StartMovieSession(const RichDocument& document,
                                                const TextFrameGeometry& geometry, int movieEffect,
                                                std::vector<EffectCombination> combinations);

} // namespace colour_text
