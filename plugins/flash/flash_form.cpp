#include "plugins/flash/flash_form.h"

#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "plugins/flash/flash_render.h"
#include "swf/flash.h"

#include <QStringView>

#include <algorithm>

namespace flash {

namespace {

// A short movie is recorded as it plays rather than stepped through.
constexpr long kLongestRecordedMovie = 29;
constexpr int kDefaultRecordTime_s = 3;
constexpr int kHalfMovieShareEntry = 9;
constexpr int kSteppedSpeedEntry = 3;

QStringList NumberTexts(int last)
{
    QStringList texts;
    for (int n = 1; n <= last; ++n)
        texts.append(QString::number(n));
    return texts;
}

} // namespace

// ---- Lists -----------------------------------------------------------------------------------

QStringList SpeedTexts()
{
    return NumberTexts(kFastestSpeedEntry + 1);
}

QStringList FrameShareTexts()
{
    QStringList texts;
    for (int entry = 0; entry <= kWholeMovieShareEntry; ++entry)
        texts.append(QStringLiteral("%1%").arg((entry + 1) * 5));
    return texts;
}

QStringList SecondsTexts()
{
    return NumberTexts(kMaxRecordTime_s);
}

int RecordTimeEntry(int nRecordTime)
{
    return std::clamp(nRecordTime, kMinRecordTime_s, kMaxRecordTime_s) - 1;
}

// ---- Area rectangle --------------------------------------------------------------------------

AreaBounds BoundsOf(const FlashItemParams& params, const RegionDisplayInfo& display,
                    const RegionContext& context)
{
    const int border = params.border.BorderType != 0 ? params.border.WidthMagic : 0;
    return {display.nScreenWidth, display.nScreenHeight, context.nBorderWidth, border};
}

bool IsAreaValid(const ItemRect& rect, const AreaBounds& bounds)
{
    const qint64 right = qint64(rect.PointX) + rect.AreaW;
    const qint64 bottom = qint64(rect.PointY) + rect.AreaH;
    const int m = bounds.margin;
    const bool inside = rect.PointX >= m && rect.PointX <= bounds.screenWidth - m &&
                        rect.PointY >= m && rect.PointY <= bounds.screenHeight - m &&
                        right <= bounds.screenWidth - m && bottom <= bounds.screenHeight - m;
    const bool roomInsideBorder =
        2 * qint64(bounds.border) < rect.AreaW && 2 * qint64(bounds.border) < rect.AreaH;
    return inside && roomInsideBorder;
}

ItemRect ApplyTypedRect(const ItemRect& stored, ItemRect typed, const AreaBounds& bounds)
{
    ItemRect kept = stored;
    if (!IsAreaValid(kept, bounds))
        kept = {bounds.margin, bounds.margin, kFallbackAreaSize, kFallbackAreaSize};
    typed.AreaW = std::max(typed.AreaW, std::int32_t(kMinAreaWidth));
    typed.AreaH = std::max(typed.AreaH, std::int32_t(kMinAreaHeight));
    return IsAreaValid(typed, bounds) ? typed : kept;
}

ItemRect LockedAreaRect(const AreaBounds& bounds)
{
    return {bounds.margin, bounds.margin, bounds.screenWidth - 2 * bounds.margin,
            bounds.screenHeight - 2 * bounds.margin};
}

// ---- Capture choices -------------------------------------------------------------------------

void ApplyMovieDefaults(FlashItemParams& params, long totalFrames)
{
    if (totalFrames > kLongestRecordedMovie) {
        params.bRecord = 0;
        params.nIndexFPS = kSteppedSpeedEntry;
        params.nIndexFrameCount = kHalfMovieShareEntry;
        return;
    }
    params.bRecord = 1;
    params.nRecordTime = kDefaultRecordTime_s;
    params.nIndexFPS = kFastestSpeedEntry;
    params.nIndexFrameCount = kWholeMovieShareEntry;
}

void ApplyRecordChoice(FlashItemParams& params, bool record)
{
    params.bRecord = record ? 1 : 0;
    if (!record)
        return;
    params.nIndexFPS = kFastestSpeedEntry;
    params.nIndexFrameCount = kWholeMovieShareEntry;
}

std::optional<bool> FramesExceedMemory(const FlashItemParams& params,
                                       const RegionDisplayInfo& display, int frameCount)
{
    const MovieArea area = movieArea(params);
    if (area.empty())
        return std::nullopt;
    return params.memoryLimit < area.planeBytes() * planeCount(display) * frameCount;
}

// ---- Movies ----------------------------------------------------------------------------------

MovieCache::MovieCache() = default;
MovieCache::~MovieCache() = default;

myflash::CFlash* MovieCache::find(const QString& path) const
{
    for (const auto& [moviePath, movie] : m_movies) {
        if (moviePath == path)
            return movie.get();
    }
    return nullptr;
}

myflash::CFlash* MovieCache::add(const QString& path, std::unique_ptr<myflash::CFlash> movie)
{
    remove(path);
    m_movies.emplace_back(path, std::move(movie));
    return m_movies.back().second.get();
}

void MovieCache::remove(const QString& path)
{
    std::erase_if(m_movies, [&path](const auto& entry) { return entry.first == path; });
}

MovieOpening OpenMovie(MovieCache& cache, const QString& path, const QString& currentPath)
{
    if (myflash::CFlash* cached = cache.find(path))
        return {cached, true, swf::SwfError::None};
    // The size is the capture's business; a movie is read here to learn whether it can be.
    auto movie = std::make_unique<myflash::CFlash>();
    if (!movie->LoadMovie(path, 10, 10))
        return {nullptr, false, movie->LoadError(), movie->LoadReadFault()};
    cache.remove(currentPath);
    return {cache.add(path, std::move(movie)), false, swf::SwfError::None};
}

QString MovieUnreadableDetail(const QString& path, swf::SwfError error)
{
    return QStringLiteral("%1\n%2").arg(path, QString::fromUtf8(swf::swfErrorText(error)));
}

QString PartialMovieNote(const LanguageTexts& texts, const QStringList& skippedKinds)
{
    if (skippedKinds.isEmpty())
        return {};
    return texts.GetText(u"MoviePartlyShown") + QStringLiteral(" ") +
           skippedKinds.join(QStringLiteral(", "));
}

QSize PlayWindowSize(const ItemRect& rect)
{
    return {std::max(rect.AreaW, std::int32_t(kMinPlaySize)),
            std::max(rect.AreaH, std::int32_t(kMinPlaySize))};
}

bool PathFitsBlock(const QString& path)
{
    return path.size() < kItemPathLength;
}

void SetMoviePath(FlashItemParams& params, const QString& path)
{
    const QStringView kept = QStringView(path).left(kItemPathLength - 1);
    std::fill(std::begin(params.Path), std::end(params.Path), u'\0');
    std::copy(kept.utf16(), kept.utf16() + kept.size(), params.Path);
}

QString MoviePath(const FlashItemParams& params)
{
    const auto* end = std::find(std::begin(params.Path), std::end(params.Path), u'\0');
    return QString::fromUtf16(params.Path, end - std::begin(params.Path));
}

} // namespace flash
