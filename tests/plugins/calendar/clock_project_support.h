#pragma once

// Projects with clock-type areas (count, temperature, calendar, digital and analog clocks) and
// texts, made with the project model and saved, for tests that compile or read them with lxtool;
// the areas of a compiled screen image with the bytes their plug-ins gave; and the blue-green swap
// setting for the tools a test starts.

#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_calendar.h"
#include "plugin-api/item/item_params_clock.h"

#include "tests/support/test_support.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace clockproject {

// One area to place: its kind, rectangle in LED dots and, for the clock kinds, its settings on
// top of the area's defaults; then the program (from 0) that holds it, as a program holds one
// temperature area at most.
struct AreaPlan
{
    int kind = kCountArea;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::function<void(TimingItemParams&)> setCount{};
    std::function<void(TempItemParams&)> setTemperature{};
    std::function<void(CalendarItemParams&)> setCalendar{};
    int program = 0;
    // A count's or temperature's background text, or a text or multi-colour area's text, in the
    // text editor's format (RTF), kept in the project as a file stores it; the plug-in reads it
    // when the project is opened.
    QByteArray fixedText{};
    std::function<void(TimerItemParams&)> setDigitalClock{};
    std::function<void(DialItemParams&)> setAnalogClock{};
};

// The screen the areas stand on: colour type 0 single colour, 1 red-green, 2 full colour.
struct ScreenPlan
{
    int colourType = 2;
    int width = 256;
    int height = 64;
};

// One area as saved. Only the block of its kind is filled; a calendar's holidays are copied out
// and its table pointer cleared, so the record outlives the project it came from.
struct SavedArea
{
    int kind = 0;
    int program = 0; // from 0
    TimingItemParams count;
    TempItemParams temperature;
    CalendarItemParams calendar;
    std::vector<CalendarHoliday> holidays;
    DialItemParams analogClock;
    QByteArray fixedText;
};

struct SavedProject
{
    bool saved = false;
    std::vector<SavedArea> areas; // in the plans' order
};

// Saves one screen with the programs holding `areas` to `path`. A calendar's holidays go to the
// holiday folder of the current XDG_DATA_HOME, where the tools a test starts find them.
SavedProject saveProject(const QString& path, const std::vector<AreaPlan>& areas,
                         const ScreenPlan& screen = {});

// One area block of a compiled screen image: the program (from 1), the controller's item code,
// the rectangle inside the border and the bytes of the item plug-in.
struct ImageArea
{
    int program = 0;
    char itemCode = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QByteArray content;
};

// The area blocks of every program of `image`, through the offsets the headers list; nullopt when
// an offset or length points outside the image.
std::optional<std::vector<ImageArea>> imageAreas(const QByteArray& image);

// The area of `kind` whose item starts at (x, y) inside its border; null when there is none.
const ImageArea* findArea(const std::vector<ImageArea>& areas, int kind, int x, int y);

struct CompiledImage
{
    testsupport::ToolRun run;
    QByteArray bytes;
    std::vector<ImageArea> areas;
    bool parsed = false;
};
// `lxtool image` of the project's first screen, written into `folder`.
CompiledImage compileWithLxtool(const QString& project, const QString& folder);

// Big-endian numbers of send data.
int bigEndian16(const QByteArray& bytes, qsizetype at);
quint32 bigEndian32(const QByteArray& bytes, qsizetype at);

// A background text of red "AB" and green "CD" in the program's own face at 8 points.
QByteArray redAndGreenText();

// Background planes as the controller receives them: `count` planes of `rows` rows of
// `rowBytes` bytes. The item's dots are the columns from `firstColumn` on, `width` of them.
struct PlanesShape
{
    int count = 0;
    int rows = 0;
    int rowBytes = 0;
    int firstColumn = 0;
    int width = 0;
};
// What is wrong with the planes at `at` in `bytes`: a plane that is lit where `lit` says it must
// not be or dark where it must be lit, and ink outside the item's columns.
std::vector<std::string> backgroundFaults(const QByteArray& bytes, qsizetype at,
                                          const PlanesShape& shape, const std::vector<bool>& lit);

// Bytes of a 1-bit plane `width` dots wide (rows of whole bytes) and `height` rows high.
qsizetype planeBytes(int width, int height);
// Whether any bit of bytes [at, at + length) is set.
bool hasInk(const QByteArray& bytes, qsizetype at, qsizetype length);

// Blue and green swapped (the application setting bSwapBG) in the settings file of the current
// user data folder while the object lives; the previous file comes back afterwards.
// The faults a reference finds in `content`, the send data the image holds for the saved area
// `kept`.
using SendDataFaults =
    std::function<std::vector<std::string>(const QByteArray& content, const SavedArea& kept)>;

// Compiles `project` with lxtool into `folder` and checks the send data of every area of `kind`
// (count, temperature or calendar) that `saved` holds, found in the image where its content starts
// inside its border, with `faultsOf`. Each fault, and each area the image lacks, fails the test
// with `what` in its message.
void expectAreasInImage(const QString& project, const QString& folder, const SavedProject& saved,
                        int kind, const SendDataFaults& faultsOf, const std::string& what);

// Saves `plans` on a screen of 256 x 64 dots of each colour type of `colourTypes` while the tools'
// settings swap blue and green, and runs `check` on each project: its file, its folder, what was
// saved and the colour type.
void forEachSwappedScreen(
    std::initializer_list<int> colourTypes, const std::vector<AreaPlan>& plans,
    const std::function<void(const QString& project, const QString& folder,
                             const SavedProject& saved, int colourType)>& check);

class ScopedBlueGreenSwap
{
public:
    ScopedBlueGreenSwap();
    ~ScopedBlueGreenSwap();
    ScopedBlueGreenSwap(const ScopedBlueGreenSwap&) = delete;
    ScopedBlueGreenSwap& operator=(const ScopedBlueGreenSwap&) = delete;

    bool written() const { return m_written; }

private:
    QString m_path;
    std::optional<QByteArray> m_previous;
    bool m_written = false;
};

} // namespace clockproject
