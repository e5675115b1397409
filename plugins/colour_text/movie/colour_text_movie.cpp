#include "plugins/colour_text/movie/colour_text_movie.h"

#include "plugins/colour_text/frames/colour_text_glyphs.h"
#include "plugins/colour_text/movie/colour_text_movie_requests.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace colour_text {

namespace {

enum class Animation { FadeIn, RiseUp, DropIn, SlideLeft, SlideRight, ZoomIn, Blinds, Wipe };

struct StyleClip
{
    const char16_t* target; // also its language key
    int period;
    Animation animation;
};

// Periods of 30 frames and more: the combination editor's preview moves on after frame 28.
constexpr std::array<StyleClip, 8> kClips{{
    {u"MovieFadeIn", 30, Animation::FadeIn},
    {u"MovieRiseUp", 30, Animation::RiseUp},
    {u"MovieDropIn", 30, Animation::DropIn},
    {u"MovieSlideLeft", 32, Animation::SlideLeft},
    {u"MovieSlideRight", 32, Animation::SlideRight},
    {u"MovieZoomIn", 36, Animation::ZoomIn},
    {u"MovieBlinds", 30, Animation::Blinds},
    {u"MovieWipe", 40, Animation::Wipe},
}};

// The main-timeline frame (from 1) of style i; frames 1 to 3 take the text.
int styleFrame(std::size_t i)
{
    return int(10 + i);
}

int clipOfTarget(const QString& target)
{
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        if (target == QStringView(kClips[i].target))
            return int(i);
    }
    return -1;
}

QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

struct Invocation
{
    QString name;
    QStringList arguments;
};

std::optional<Invocation> parseInvocation(const QString& request)
{
    static const QRegularExpression head(
        QStringLiteral("^<invoke name=\"([^\"]*)\" returntype=\"xml\">(.*)</invoke>$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression argument(
        QStringLiteral("<arguments><string>(.*?)</string></arguments>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = head.match(request);
    if (!match.hasMatch())
        return std::nullopt;
    Invocation invocation{match.captured(1), {}};
    QRegularExpressionMatchIterator it = argument.globalMatch(match.captured(2));
    while (it.hasNext())
        invocation.arguments.push_back(unescaped(it.next().captured(1)));
    return invocation;
}

// A character format from the movie's format words; sizes stay in the stage's half points.
struct StyledFormat
{
    RichCharFormat format;
    std::optional<RichAlignment> alignment;
};

StyledFormat formatOfStyleText(const QString& styleText)
{
    StyledFormat styled;
    const QStringList words = styleText.split(u',');
    for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
        const QString& key = words[i];
        const QString& value = words[i + 1];
        if (key == u"align")
            styled.alignment = value == u"center"  ? RichAlignment::Centre
                               : value == u"right" ? RichAlignment::Right
                                                   : RichAlignment::Left;
        else if (key == u"bold")
            styled.format.bold = value == u"1";
        else if (key == u"italic")
            styled.format.italic = value == u"1";
        else if (key == u"underline")
            styled.format.underline = value == u"1";
        else if (key == u"font")
            styled.format.fontFamily = value;
        else if (key == u"size")
            styled.format.halfPoints = std::clamp(value.toInt(), 0, 4000) * 2;
        else if (key == u"color")
            styled.format.colour = QRgb(value.mid(2).toUInt(nullptr, 16) & 0xFFFFFF);
    }
    return styled;
}

// One line of glyphs drawn side by side, aligned in `width`.
QImage linePicture(const RichParagraph& paragraph, int width)
{
    RichDocument line;
    line.paragraphs = {paragraph};
    const GlyphLine glyphs = BuildGlyphs(line, width, 0);
    QImage picture(std::max(width, 1), std::max(glyphs.maxHeight(), 1), QImage::Format_RGB32);
    picture.fill(Qt::black);
    const int spare = width - glyphs.textWidth();
    int x = paragraph.alignment == RichAlignment::Right    ? spare
            : paragraph.alignment == RichAlignment::Centre ? spare / 2
                                                           : 0;
    QPainter painter(&picture);
    for (const QImage& glyph : glyphs.glyphs) {
        painter.drawImage(x, 0, glyph);
        x += glyph.width();
    }
    return picture;
}

// The text laid out at the window's size: the stage sizes scaled back, lines stacked and
// centred in the height. Every line is measured, and only those that reach into the window are
// drawn: a text of many lines costs the lines shown.
QImage laidOutText(const RichDocument& text, QSize size)
{
    const double scale = MovieScale(size.width(), size.height());
    std::vector<RichParagraph> lines;
    std::vector<int> heights;
    qint64 height = 0;
    for (RichParagraph paragraph : text.paragraphs) {
        for (RichRun& run : paragraph.runs)
            run.format.halfPoints = std::max(2, int(std::lround(run.format.halfPoints / scale)));
        RichDocument line;
        line.paragraphs = {paragraph};
        heights.push_back(std::max(GlyphLineHeight(line, size.width(), 0), 1));
        height += heights.back();
        lines.push_back(std::move(paragraph));
    }
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    qint64 y = (size.height() - height) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (y + heights[i] > 0 && y < size.height())
            painter.drawImage(0, int(y), linePicture(lines[i], size.width()));
        y += heights[i];
    }
    return picture;
}

// Frame f of a clip of `period` frames: how far the text has come, in [0, 1] as f / (period - 1).
struct Progress
{
    int done = 1;
    int of = 1;

    int part(int whole) const { return int(std::int64_t(whole) * done / of); }
    int rest(int whole) const { return whole - part(whole); }
};

QImage animated(const QImage& text, Animation animation, Progress progress)
{
    QImage picture(text.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    const int w = text.width();
    const int h = text.height();
    QPainter painter(&picture);
    switch (animation) {
    case Animation::FadeIn:
        painter.setOpacity(double(progress.done) / progress.of);
        painter.drawImage(0, 0, text);
        break;
    case Animation::RiseUp:
        painter.drawImage(0, progress.rest(h), text);
        break;
    case Animation::DropIn:
        painter.drawImage(0, -progress.rest(h), text);
        break;
    case Animation::SlideLeft:
        painter.drawImage(progress.rest(w), 0, text);
        break;
    case Animation::SlideRight:
        painter.drawImage(-progress.rest(w), 0, text);
        break;
    case Animation::ZoomIn: {
        const int zw = progress.part(w);
        const int zh = progress.part(h);
        if (zw > 0 && zh > 0)
            painter.drawImage(QRect((w - zw) / 2, (h - zh) / 2, zw, zh), text);
        break;
    }
    // A source width or height of 0 would draw the whole picture: nothing shown draws nothing.
    case Animation::Blinds: {
        constexpr int kSlat = 8;
        const int shown = progress.part(kSlat);
        for (int top = 0; shown > 0 && top < h; top += kSlat)
            painter.drawImage(0, top, text, 0, top, w, std::min(shown, h - top));
        break;
    }
    case Animation::Wipe:
        if (progress.part(w) > 0)
            painter.drawImage(0, 0, text, 0, 0, progress.part(w), h);
        break;
    }
    return picture;
}

} // namespace

bool EffectMovie::start()
{
    if (m_started)
        return true;
    m_started = true;
    if (m_onCommand)
        m_onCommand(QStringLiteral("GetStyle"), StyleList());
    return true;
}

QString EffectMovie::StyleList()
{
    QString list;
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        const std::uint32_t number = std::uint32_t(kClips[i].period) << 16 | styleFrame(i);
        list += QString::number(number) + u':' + QStringView(kClips[i].target) + u',';
    }
    // The reader of the list ignores what follows the last comma.
    return list + QStringLiteral("end");
}

QString EffectMovie::CallFunction(const QString& request)
{
    const std::optional<Invocation> invocation = parseInvocation(request);
    if (!invocation)
        return {};
    if (invocation->name == u"SetStyle")
        handleSetStyle(invocation->arguments);
    else if (invocation->name == u"InsetNewline")
        m_pending.paragraphs.emplace_back();
    else if (invocation->name != u"SetFrameRate")
        return {};
    return QStringLiteral("<undefined/>");
}

void EffectMovie::handleSetStyle(const QStringList& arguments)
{
    const QString command = arguments.value(0);
    if (command == u"-12") {
        m_pending = RichDocument{};
    } else if (command == u"-2") {
        m_text = m_pending;
        m_textPicture = QImage();
    } else if (command == u"-1" && arguments.size() >= 3) {
        const StyledFormat styled = formatOfStyleText(arguments[2]);
        RichParagraph& paragraph = m_pending.paragraphs.back();
        if (paragraph.runs.empty() && styled.alignment)
            paragraph.alignment = *styled.alignment;
        paragraph.runs.push_back({arguments[1], styled.format});
    }
}

void EffectMovie::GotoFrame(int frame)
{
    m_mainFrame = std::max(frame, 0);
    m_clip = Clip{};
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        if (styleFrame(i) == m_mainFrame + 1)
            m_clip.style = int(i);
    }
}

void EffectMovie::TGotoFrame(const QString& target, int frame)
{
    const int style = clipOfTarget(target);
    if (style < 0 || style != m_clip.style)
        return;
    m_clip.frame = std::clamp(frame, 0, kClips[std::size_t(style)].period - 1);
}

void EffectMovie::TStopPlay(const QString& target)
{
    if (clipOfTarget(target) == m_clip.style && m_clip.style >= 0)
        m_clip.stopped = true;
}

int EffectMovie::TCurrentFrame(const QString& target) const
{
    return clipOfTarget(target) == m_clip.style && m_clip.style >= 0 ? m_clip.frame : 0;
}

void EffectMovie::advance()
{
    if (!m_playing || m_clip.style < 0 || m_clip.stopped)
        return;
    m_clip.frame = (m_clip.frame + 1) % kClips[std::size_t(m_clip.style)].period;
}

void EffectMovie::setWindowSize(QSize size)
{
    if (size != m_windowSize)
        m_textPicture = QImage();
    m_windowSize = size;
}

const QImage& EffectMovie::textPicture() const
{
    if (m_textPicture.isNull())
        m_textPicture = laidOutText(m_text, m_windowSize);
    return m_textPicture;
}

QImage EffectMovie::composeView() const
{
    const QImage& text = textPicture();
    if (m_clip.style < 0)
        return text;
    const StyleClip& clip = kClips[std::size_t(m_clip.style)];
    return animated(text, clip.animation, Progress{m_clip.frame, std::max(clip.period - 1, 1)});
}

void EffectMovie::draw(QImage& picture, const QRect& bounds) const
{
    if (picture.isNull() || m_windowSize.isEmpty())
        return;
    QPainter painter(&picture);
    painter.drawImage(bounds, composeView());
}

} // namespace colour_text
