#pragma once

// The Flash editor's rules, without the window: the texts of its lists, the rectangle it keeps,
// what opening a movie or ticking the record box sets in the area's block, the movies it has
// opened, and the warning that the frames outgrow the controller's memory. The window
// (flash_page.h) shows what these give and writes the results into the area's block.

#include "platform/small_file.h"
#include "plugin-api/item/item_params_flash.h"
#include "swf/swf_error.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class LanguageTexts;
struct RegionContext;
struct RegionDisplayInfo;

namespace myflash {
class CFlash;
}

namespace flash {

// ---- Lists -----------------------------------------------------------------------------------

// Frame-rate entries "1" ... "10", frame-share entries "5%" ... "100%", seconds "1" ... "15".
QStringList SpeedTexts();
QStringList FrameShareTexts();
QStringList SecondsTexts();
constexpr int kFastestSpeedEntry = 9;
constexpr int kWholeMovieShareEntry = 19;
constexpr int kMinRecordTime_s = 1;
constexpr int kMaxRecordTime_s = 15;
// The seconds entry of a stored recording time, held to the list.
int RecordTimeEntry(int nRecordTime);

// ---- Area rectangle --------------------------------------------------------------------------

// The project store resets an area narrower or lower than this when the file is opened again.
constexpr int kMinAreaWidth = 16;
constexpr int kMinAreaHeight = 8;
// What a rectangle is replaced by when the one stored does not fit the screen.
constexpr int kFallbackAreaSize = 18;

struct AreaBounds
{
    int screenWidth = 0;
    int screenHeight = 0;
    int margin = 0; // kept free at every screen edge
    int border = 0; // the area's own border width, 0 when its border is off
};
AreaBounds BoundsOf(const FlashItemParams& params, const RegionDisplayInfo& display,
                    const RegionContext& context);
bool IsAreaValid(const ItemRect& rect, const AreaBounds& bounds);
// The rectangle the area keeps after the user typed `typed`: a stored rectangle that no longer
// fits is first replaced by (margin, margin, 18, 18); the typed one, its size raised to the
// minimum, is taken when it fits, otherwise the stored one stays.
ItemRect ApplyTypedRect(const ItemRect& stored, ItemRect typed, const AreaBounds& bounds);
// A locked area of a program that holds it alone fills the screen less the margin.
ItemRect LockedAreaRect(const AreaBounds& bounds);

// ---- Capture choices -------------------------------------------------------------------------

// A freshly opened movie: a short one (29 frames or fewer) is recorded for 3 s at the fastest
// rate and whole, a longer one is stepped through at half its frames.
void ApplyMovieDefaults(FlashItemParams& params, long totalFrames);
// The record box ticked: the fastest rate and the whole movie; unticked only the flag changes.
void ApplyRecordChoice(FlashItemParams& params, bool record);
// True when `frameCount` captured frames need more bytes than the controller's memory for the
// area; no answer when the area has no inside (the warning then keeps its state).
std::optional<bool> FramesExceedMemory(const FlashItemParams& params,
                                       const RegionDisplayInfo& display, int frameCount);

// ---- Movies ----------------------------------------------------------------------------------

// The movies the editor has opened, one per path (compared exactly); it owns them.
class MovieCache
{
public:
    MovieCache();
    ~MovieCache();
    MovieCache(const MovieCache&) = delete;
    MovieCache& operator=(const MovieCache&) = delete;

    myflash::CFlash* find(const QString& path) const;
    myflash::CFlash* add(const QString& path, std::unique_ptr<myflash::CFlash> movie);
    void remove(const QString& path);

private:
    std::vector<std::pair<QString, std::unique_ptr<myflash::CFlash>>> m_movies;
};

// What opening a movie file gave.
struct MovieOpening
{
    myflash::CFlash* movie = nullptr; // null when it could not be read
    bool fromCache = false;
    swf::SwfError error = swf::SwfError::None;
    FileReadFault readFault = FileReadFault::None; // why no file was read
};
// Opens `path` as the editor's current movie: a movie already in the cache is taken as it is;
// otherwise the current one (`currentPath`) leaves the cache and the new one is read. A movie that
// cannot be read is not cached, and the current one stays when nothing new was read.
MovieOpening OpenMovie(MovieCache& cache, const QString& path, const QString& currentPath);

// The message shown when a movie cannot be read: its language key and the detail under it (the
// file and the reader's reason).
constexpr char16_t kMovieUnreadableKey[] = u"MovieUnreadable";
QString MovieUnreadableDetail(const QString& path, swf::SwfError error);
// The note under the path when the renderer draws the movie only in part; empty when it draws it
// whole.
QString PartialMovieNote(const LanguageTexts& texts, const QStringList& skippedKinds);

// The play window's size for an area: its own, but at least 120 x 120.
constexpr int kMinPlaySize = 120;
QSize PlayWindowSize(const ItemRect& rect);

// The block keeps at most 259 characters of a path and its terminating zero: a longer path would
// name another file, and is refused with this key.
constexpr char16_t kMoviePathTooLongKey[] = u"MoviePathTooLong";
bool PathFitsBlock(const QString& path);
// The path as the block keeps it, cut to what fits, and back.
void SetMoviePath(FlashItemParams& params, const QString& path);
QString MoviePath(const FlashItemParams& params);

} // namespace flash
