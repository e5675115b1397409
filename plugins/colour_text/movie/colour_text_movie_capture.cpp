#include "plugins/colour_text/movie/colour_text_movie_capture.h"

#include "plugins/colour_text/movie/colour_text_movie_requests.h"

#include <QPainter>

#include <mutex>

namespace colour_text {

namespace {

// Captures of every engine of the process take turns.
std::mutex& captureLock()
{
    static std::mutex lock;
    return lock;
}

QImage blackPicture(int width, int height)
{
    QImage picture(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

} // namespace

MovieCapture::MovieCapture(EffectMovie& movie, std::vector<MovieStyle> styles,
                           std::vector<EffectCombination> combinations)
    : m_movie(movie)
    , m_styles(std::move(styles))
    , m_combinations(std::move(combinations))
{
    ResolveCombinations(m_combinations, m_styles);
}

bool MovieCapture::sendText(const RichDocument& document, int innerWidth, int innerHeight,
                            int movieEffect)
{
    if (!m_movie.isLoaded())
        return false;
    m_movie.setScaleMode(1);
    m_movie.setWindowSize(QSize(innerWidth, innerHeight));
    for (const QString& request : MovieTextRequests(document, innerWidth, innerHeight, movieEffect))
        m_movie.CallFunction(request);
    m_movie.GotoFrame(2);
    m_movie.GotoFrame(3);
    m_loadedStyle = -1;
    m_step = -1;
    m_captured = 0;
    return true;
}

const MovieStyle* MovieCapture::styleAt(int index) const
{
    if (index < 0 || std::size_t(index) >= m_styles.size())
        return nullptr;
    return &m_styles[std::size_t(index)];
}

void MovieCapture::loadStyle(int index)
{
    const MovieStyle& style = *styleAt(index);
    m_loadedStyle = index;
    m_movie.GotoFrame(style.frame - 1);
    m_target = style.name;
    m_movie.TStopPlay(m_target);
    m_captured = 0;
}

void MovieCapture::drawView(QImage& picture) const
{
    const QSize size = m_movie.windowSize();
    m_movie.draw(picture, QRect(0, 0, size.width(), size.height()));
}

void MovieCapture::captureStyle(QImage& picture, int index, int p)
{
    const int period = styleAt(index)->period;
    const int phase = period > 0 ? p % period : 0;
    if (index != m_loadedStyle && phase == 0)
        loadStyle(index);
    if (m_movie.isLoaded()) {
        m_movie.TGotoFrame(m_target, phase);
        drawView(picture);
    }
    ++m_captured;
}

// The steps play one after another, each for its style's period; steps without a style, or of a
// style without frames, take no time (a combination of such steps alone stays black).
void MovieCapture::captureCombination(QImage& picture, const EffectCombination& combination, int p)
{
    std::int64_t total = 0;
    for (const CombinationStep& step : combination.steps) {
        if (const MovieStyle* style = styleAt(step.style))
            total += style->period;
    }
    if (total == 0)
        return;
    std::int64_t phase = p % total;
    int stepIndex = 0;
    for (; std::size_t(stepIndex) < combination.steps.size(); ++stepIndex) {
        const MovieStyle* style = styleAt(combination.steps[std::size_t(stepIndex)].style);
        const int period = style != nullptr ? style->period : 0;
        if (phase < period)
            break;
        phase -= period;
    }
    const int styleIndex = combination.steps[std::size_t(stepIndex)].style;
    if (stepIndex != m_step) {
        m_step = stepIndex;
        if (styleIndex != m_loadedStyle)
            loadStyle(styleIndex);
        m_target = styleAt(styleIndex)->name;
    }
    if (m_captured >= 2) {
        m_movie.TGotoFrame(m_target, int(phase));
        drawView(picture);
    }
    ++m_captured;
}

QImage MovieCapture::capture(int movieEffect, int p, int rowBits, int innerHeight)
{
    const std::lock_guard<std::mutex> lock(captureLock());
    QImage picture = blackPicture(rowBits, innerHeight);
    if (p == kCurrentMovieView) {
        drawView(picture);
        return picture;
    }
    if (styleAt(movieEffect) != nullptr) {
        captureStyle(picture, movieEffect, p);
        return picture;
    }
    const auto combination = std::size_t(movieEffect) - m_styles.size();
    if (movieEffect >= 0 && combination < m_combinations.size())
        captureCombination(picture, m_combinations[combination], p);
    return picture;
}

QImage MovieCapture::settledFrame(int movieEffect, int p, int rowBits, int innerHeight)
{
    // An index outside both lists captures nothing: its black picture needs no settling.
    QImage picture = capture(movieEffect, p, rowBits, innerHeight);
    if (p == kCurrentMovieView)
        return picture;
    for (int extra = 0; extra < kSettleCaptures && m_captured < kSettleCaptures; ++extra)
        picture = capture(movieEffect, p, rowBits, innerHeight);
    return picture;
}

QImage MovieSession::frame(int p, const TextFrameGeometry& geometry)
{
    const QImage inner = capture->settledFrame(movieEffect, p, geometry.w0, geometry.h0);
    QImage placed = blackPicture(geometry.rowBits, geometry.h0);
    QPainter painter(&placed);
    painter.drawImage(geometry.lead, 0, inner);
    return placed;
}

std::shared_ptr<MovieSession> StartMovieSession(const RichDocument& document,
                                                const TextFrameGeometry& geometry, int movieEffect,
                                                std::vector<EffectCombination> combinations)
{
    auto session = std::make_shared<MovieSession>();
    std::vector<MovieStyle> styles;
    session->movie.setCommandHandler([&](const QString& command, const QString& arguments) {
        if (IsStyleReply(command))
            styles = ParseStyleReply(arguments);
    });
    if (!session->movie.start())
        return nullptr;
    session->movie.setCommandHandler({});
    session->movie.setLoaded(true);
    session->capture =
        std::make_unique<MovieCapture>(session->movie, std::move(styles), std::move(combinations));
    session->movieEffect = movieEffect;
    session->capture->sendText(document, geometry.w0, geometry.h0, movieEffect);
    return session;
}

} // namespace colour_text
