// The analog clock seen from outside: lxtool's dial-layout and dial-planes and the clock's send
// data in `lxtool image`, on projects made with the project model, against a reference worked out
// from the controller's drawing rules (analog_clock_reference_support.h), in several time zones and
// across daylight-saving changes.

#include "tests/plugins/analog_clock/analog_clock_project_support.h"
#include "tests/plugins/analog_clock/analog_clock_reference_support.h"
#include "tests/support/test_support.h"

#include "model/settings/system_settings.h"
#include "plugin-api/item/area_kind.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using analogclockref::Moment;
using analogclocktest::AreaPlan;
using testsupport::runLxtool;
using testsupport::ToolRun;

// The sample clocks, then a digital clock (an area of another kind).
std::vector<AreaPlan> clockPlans()
{
    std::vector<AreaPlan> plans = analogclocktest::sampleClockPlans();
    plans.push_back({kDigitalClockArea, 140, 40, 60, 20, {}});
    return plans;
}

using analogclocktest::sendFaceFontFree;

// The preview draws no text when both texts are hidden.
bool previewFontFree(const DialItemParams& clock)
{
    return clock.DIALMODE_Dial == 0 && clock.nUearType_Dial == 0;
}

Moment moment(int year, int month, int day, int hour, int minute, int second)
{
    return analogclockref::addSecondsUtc({year, month, day, hour, minute, second, 0}, 0);
}

Moment shiftedUtc(const DialItemParams& clock, const Moment& now)
{
    return analogclockref::addSecondsUtc(now,
                                         (clock.HOURDIFF_Dial * 60 + clock.MINUTEDIFF_Dial) * 60LL);
}

QStringList areaOptions(int area)
{
    return {u"--program"_s, u"1"_s, u"--area"_s, QString::number(area)};
}

// The layout lines from the face line on (the texts are UTF-8).
QStringList layoutOf(const ToolRun& run)
{
    QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (!lines.isEmpty() && !lines.first().startsWith(u"face "_s))
        lines.removeFirst();
    return lines;
}

void expectSameLines(const QStringList& got, const QStringList& expected, const std::string& what)
{
    EXPECT_EQ(got.size(), expected.size()) << what;
    for (qsizetype i = 0; i < std::min(got.size(), expected.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), expected[i].toStdString()) << what << " line " << i + 1;
}

struct PlanesRun
{
    ToolRun run;
    QByteArray bytes;
};

PlanesRun dialPlanes(const QString& project, const QString& folder, int area, const QString& mode,
                     const QString& now)
{
    const QString out = folder + u"/planes-%1-%2.bin"_s.arg(area).arg(mode);
    QStringList arguments = {u"dial-planes"_s, project};
    arguments << areaOptions(area) << u"--mode"_s << mode << u"--now"_s << now << u"-o"_s << out;
    PlanesRun planes{runLxtool(arguments), {}};
    planes.bytes = testsupport::readFile(out);
    return planes;
}

QString planesLine(const analogclockref::Planes& planes)
{
    return u"planes %1 rows %2 row-bytes %3"_s.arg(planes.count)
        .arg(planes.rows)
        .arg(planes.rowBytes);
}

// Where two plane blocks of the same geometry first differ, for a failure's report; empty when
// they are the same.
std::string firstDifference(const QByteArray& got, const QByteArray& expected,
                            const analogclockref::Planes& shape)
{
    if (got.size() != expected.size())
        return "sizes " + std::to_string(got.size()) + " and " + std::to_string(expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got[i] == expected[i])
            continue;
        const int plane = int(i / (shape.rows * shape.rowBytes));
        const int row = int(i / shape.rowBytes % shape.rows);
        const int byte = int(i % shape.rowBytes);
        return "plane " + std::to_string(plane) + " row " + std::to_string(row) + " byte " +
               std::to_string(byte) + ": got " + std::to_string(uchar(got[i])) + ", expected " +
               std::to_string(uchar(expected[i]));
    }
    return {};
}

class AnalogClockOutside : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = folder.filePath(u"clocks.lx3"_s);
        saved = analogclocktest::saveProject(project, clockPlans());
        ASSERT_TRUE(saved.saved);
        ASSERT_EQ(saved.clocks.size(), 5u);
        ASSERT_EQ(saved.clocks[2].rect.AreaW, 64);
        ASSERT_EQ(saved.clocks[2].rect.PointX, 140);
    }

    QTemporaryDir folder;
    QString project;
    analogclocktest::SavedProject saved;
};

TEST_F(AnalogClockOutside, TheLayoutFollowsTheDrawingRules)
{
    testsupport::ScopedTimeZone utc("UTC");
    // 15:40 on a clock without time difference: the hour hand exactly at 3 o'clock.
    const Moment times[] = {moment(2026, 3, 29, 0, 15, 30), moment(2026, 12, 31, 21, 47, 13),
                            moment(2024, 2, 29, 13, 0, 59), moment(2026, 6, 21, 15, 40, 0)};
    for (int area = 1; area <= int(saved.clocks.size()); ++area) {
        const DialItemParams& clock = saved.clocks[std::size_t(area - 1)];
        for (const Moment& now : times) {
            QStringList arguments = {u"dial-layout"_s, project};
            arguments << areaOptions(area) << u"--now"_s << analogclockref::isoText(now);
            const ToolRun run = runLxtool(arguments);
            const std::string what = "area " + std::to_string(area) + " at " +
                                     analogclockref::isoText(now).toStdString();
            ASSERT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
            expectSameLines(layoutOf(run),
                            analogclockref::layoutLines(clock, shiftedUtc(clock, now)), what);
        }
    }
}

TEST_F(AnalogClockOutside, AFaceWithoutTextsHasTheReferencePixels)
{
    testsupport::ScopedTimeZone utc("UTC");
    // At 09:30:45 the third clock's wide hours and minutes lie on the axes.
    const Moment times[] = {moment(2026, 3, 29, 5, 45, 30), moment(2026, 7, 4, 16, 7, 52),
                            moment(2026, 1, 1, 10, 40, 15), moment(2026, 6, 21, 9, 30, 45)};
    for (int area = 1; area <= int(saved.clocks.size()); ++area) {
        const DialItemParams& clock = saved.clocks[std::size_t(area - 1)];
        if (!previewFontFree(clock))
            continue;
        for (const Moment& now : times) {
            const std::string what = "area " + std::to_string(area) + " at " +
                                     analogclockref::isoText(now).toStdString();
            const Moment shifted = shiftedUtc(clock, now);
            const analogclockref::Planes preview =
                analogclockref::packPlanes(analogclockref::drawFace(clock, true, shifted),
                                           analogclockref::previewLeft(clock), 2);
            const PlanesRun got = dialPlanes(project, folder.path(), area, u"preview"_s,
                                             analogclockref::isoText(now));
            ASSERT_EQ(got.run.exitCode, 0) << what << ": " << got.run.err.toStdString();
            EXPECT_TRUE(got.run.lines().contains(planesLine(preview)))
                << what << ": " << got.run.out.toStdString();
            EXPECT_EQ(firstDifference(got.bytes, preview.bytes, preview), "") << what;
        }
        const analogclockref::Planes send = analogclockref::packPlanes(
            analogclockref::drawFace(clock, false, {}), analogclockref::sendLeft(clock), 2);
        const PlanesRun got =
            dialPlanes(project, folder.path(), area, u"send"_s, u"2026-03-29T05:45:30"_s);
        ASSERT_EQ(got.run.exitCode, 0) << got.run.err.toStdString();
        EXPECT_TRUE(got.run.lines().contains(planesLine(send))) << got.run.out.toStdString();
        EXPECT_EQ(firstDifference(got.bytes, send.bytes, send), "") << "area " << area;
    }
}

// Cells of a glyph set: `count` cells of the stored width and height, each of which may be one
// less than stored (the controller is told the size rounded up from 0.9), rows of whole bytes.
bool cellsFit(qsizetype bytes, int count, int storedWidth, int storedHeight)
{
    for (int width : {storedWidth, storedWidth - 1}) {
        for (int height : {storedHeight, storedHeight - 1}) {
            if (width >= 0 && height >= 0 && bytes == qsizetype(count) * ((width + 7) / 8) * height)
                return true;
        }
    }
    return false;
}

int signedWordAt(const QByteArray& bytes, int at)
{
    return qFromBigEndian<qint16>(bytes.constData() + at);
}

quint32 longWordAt(const QByteArray& bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The header of block S and the glyph sets' offsets, consistent with the cell sizes it states.
void expectBlockS(const QByteArray& s, const DialItemParams& clock, const std::string& what)
{
    ASSERT_GE(s.size(), 50) << what;
    const bool dateShown = clock.nUearType_Dial & 2;
    const bool weekShown = clock.nUearType_Dial & 1;
    EXPECT_EQ(uchar(s[0]), dateShown ? clock.nYearType_Dial : 255) << what;
    EXPECT_EQ(uchar(s[1]), weekShown ? clock.nWeekType_Dial : 255) << what;
    EXPECT_EQ(uchar(s[2]), clock.YearClr_Dial) << what;
    EXPECT_EQ(uchar(s[3]), clock.Week_CLR_Dial) << what;
    EXPECT_EQ(signedWordAt(s, 4), clock.nYearPosX_Dial) << what;
    EXPECT_EQ(signedWordAt(s, 6), clock.nYearPosY_Dial) << what;
    EXPECT_EQ(signedWordAt(s, 8), clock.nWeekPosX_Dial) << what;
    EXPECT_EQ(signedWordAt(s, 10), clock.nWeekPosY_Dial) << what;
    EXPECT_EQ(s.mid(40, 10), QByteArray(10, '\0')) << what;

    const int dateHeight = signedWordAt(s, 12);
    const quint32 digits = longWordAt(s, 24);
    const quint32 units = longWordAt(s, 28);
    const quint32 weeks = longWordAt(s, 32);
    const quint32 months = longWordAt(s, 36);
    EXPECT_EQ(digits, 50u) << what;
    EXPECT_TRUE(cellsFit(units - digits, 13, signedWordAt(s, 14), dateHeight)) << what;
    EXPECT_TRUE(cellsFit(weeks - units, 3, signedWordAt(s, 16), dateHeight)) << what;
    const bool namedMonths = clock.nYearType_Dial == 3 || clock.nYearType_Dial == 4;
    if (!namedMonths) {
        EXPECT_EQ(months, 0xFFFFFFFFu) << what;
        return;
    }
    const bool weekNames = clock.nWeekType_Dial <= 12;
    EXPECT_TRUE(
        cellsFit(months - weeks, weekNames ? 7 : 0, signedWordAt(s, 22), signedWordAt(s, 20)))
        << what << ": " << months - weeks << " bytes of week cells " << signedWordAt(s, 22) << " x "
        << signedWordAt(s, 20);
}

// Each clock's block H, face planes (as dial-planes writes them and, for a face without text, as
// the drawing rules give them) and block S in the compiled image. `asSent` gives the clock's
// colours as the controller receives them.
void expectSendDataInImage(const QString& project, const QString& folder,
                           const analogclocktest::SavedProject& saved,
                           const std::function<DialItemParams(const DialItemParams&)>& asSent)
{
    const QString imageFile = folder + u"/image.bin"_s;
    const ToolRun compiled = runLxtool({u"image"_s, project, u"-o"_s, imageFile});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.err.toStdString();
    const QByteArray image = testsupport::readFile(imageFile);
    for (int area = 1; area <= int(saved.clocks.size()); ++area) {
        const DialItemParams clock = asSent(saved.clocks[std::size_t(area - 1)]);
        const std::string what = "area " + std::to_string(area);
        const PlanesRun planes =
            dialPlanes(project, folder, area, u"send"_s, u"2026-03-29T05:45:30"_s);
        ASSERT_EQ(planes.run.exitCode, 0) << what << ": " << planes.run.err.toStdString();
        if (sendFaceFontFree(clock)) {
            const analogclockref::Planes reference = analogclockref::packPlanes(
                analogclockref::drawFace(clock, false, {}), analogclockref::sendLeft(clock), 2);
            EXPECT_EQ(firstDifference(planes.bytes, reference.bytes, reference), "") << what;
        }
        const QByteArray header = analogclockref::blockH(clock, int(planes.bytes.size()));
        const int at = analogclocktest::findOnce(image, header + planes.bytes);
        ASSERT_GE(at, 0) << what << ": block H and the planes are not in the image once";
        expectBlockS(image.mid(at + header.size() + planes.bytes.size()), clock, what);
    }
}

TEST_F(AnalogClockOutside, TheCompiledImageCarriesEachClocksSendData)
{
    expectSendDataInImage(project, folder.path(), saved,
                          [](const DialItemParams& clock) { return clock; });
}

// With blue and green swapped on a full-colour screen, the controller receives the swapped colour
// indexes and a face drawn in them; the preview keeps the colours the user chose.
TEST_F(AnalogClockOutside, SwappedBlueAndGreenChangeWhatIsSentNotThePreview)
{
    QTemporaryDir userData;
    SystemSettings settings = defaultSystemSettings();
    settings.swapBlueGreen = 1;
    ASSERT_TRUE(QDir(userData.path()).mkpath(u"Lumexa"_s));
    ASSERT_TRUE(SaveSystemSettings(settings,
                                   userData.filePath(u"Lumexa/Software Iinterface Seting.XML"_s)));
    testsupport::ScopedEnvironment dataHome("XDG_DATA_HOME", userData.path().toLocal8Bit());
    testsupport::ScopedTimeZone utc("UTC");

    expectSendDataInImage(project, folder.path(), saved, analogclockref::withSwappedColours);
    const DialItemParams& clock = saved.clocks.front();
    ASSERT_TRUE(previewFontFree(clock));
    const Moment now = moment(2026, 3, 29, 5, 45, 30);
    const analogclockref::Planes preview =
        analogclockref::packPlanes(analogclockref::drawFace(clock, true, shiftedUtc(clock, now)),
                                   analogclockref::previewLeft(clock), 2);
    const PlanesRun got =
        dialPlanes(project, folder.path(), 1, u"preview"_s, analogclockref::isoText(now));
    ASSERT_EQ(got.run.exitCode, 0) << got.run.err.toStdString();
    EXPECT_EQ(firstDifference(got.bytes, preview.bytes, preview), "");
}

TEST_F(AnalogClockOutside, NoSuchFileAreaOrKindIsRefused)
{
    struct Case
    {
        const char* what;
        QString file;
        QString area;
    };
    const Case cases[] = {{"no file", folder.filePath(u"none.lx3"_s), u"1"_s},
                          {"no area", project, u"7"_s},
                          {"a digital clock", project, u"6"_s}};
    for (const Case& c : cases) {
        const QStringList options = {u"--program"_s, u"1"_s, u"--area"_s, c.area};
        const ToolRun layout = runLxtool(QStringList{u"dial-layout"_s, c.file} + options);
        EXPECT_EQ(layout.exitCode, 1) << c.what;
        EXPECT_FALSE(layout.err.trimmed().isEmpty()) << c.what;
        EXPECT_TRUE(layout.out.isEmpty()) << c.what;
        const QString out = folder.filePath(u"planes.bin"_s);
        const ToolRun planes = runLxtool(QStringList{u"dial-planes"_s, c.file} + options +
                                         QStringList{u"--mode"_s, u"send"_s, u"-o"_s, out});
        EXPECT_EQ(planes.exitCode, 1) << c.what;
        EXPECT_FALSE(planes.err.trimmed().isEmpty()) << c.what;
    }
}

// --- Zones and daylight-saving changes ---

// The clocks of the zone project: a time difference each, and between them every date format
// family, week language and style; hour discs of 6 leave a radius of 5, inside the numerals'.
struct ZoneClock
{
    int hours = 0;
    int minutes = 0;
    int dateFormat = 0;
    int weekLanguage = 0;
    int style = 0;
    int hourRadius = 1;
};
const ZoneClock kZoneClocks[] = {{1, 0, 7, 2, 0, 1},  {2, 0, 3, 1, 1, 6},    {-2, 0, 4, 0, 2, 6},
                                 {0, 1, 0, 6, 3, 1},  {-1, 0, 7, 12, 4, 1},  {0, 30, 3, 4, 5, 6},
                                 {24, 0, 4, 3, 6, 1}, {-5, -59, 0, 8, 7, 1}, {-24, 0, 7, 13, 0, 2}};

// Shifted times checked by hand: the local reading plus the difference is a moment, shown as the
// zone's local time at that moment (so a change of summer time adds or takes an hour).
struct ZoneCase
{
    const char* zone;
    const char* now;
    int area; // index into kZoneClocks, from 1
    Moment shifted;
};
const ZoneCase kZoneCases[] = {
    // Summer time begins: 02:00 is 03:00.
    {"Europe/Berlin", "2026-03-29T01:30:00", 1, {2026, 3, 29, 3, 30, 0, 0}},
    {"Europe/Berlin", "2026-03-28T02:30:00", 7, {2026, 3, 29, 3, 30, 0, 0}},
    // Summer time ends: 03:00 is 02:00 again.
    {"Europe/Berlin", "2026-10-25T01:30:00", 2, {2026, 10, 25, 2, 30, 0, 0}},
    {"Europe/Berlin", "2026-10-25T03:30:00", 3, {2026, 10, 25, 2, 30, 0, 0}},
    {"Europe/Berlin", "2026-10-26T00:30:00", 9, {2026, 10, 25, 1, 30, 0, 0}},
    {"America/New_York", "2026-03-08T01:59:30", 4, {2026, 3, 8, 3, 0, 30, 0}},
    {"America/New_York", "2026-11-01T00:30:00", 2, {2026, 11, 1, 1, 30, 0, 0}},
    // Back over midnight and the year's end.
    {"America/New_York", "2026-01-01T00:30:00", 5, {2025, 12, 31, 23, 30, 0, 3}},
    // A half-hour zone.
    {"Asia/Kolkata", "2026-06-30T23:45:00", 6, {2026, 7, 1, 0, 15, 0, 3}},
    {"Asia/Kolkata", "2026-03-01T05:00:00", 8, {2026, 2, 28, 23, 1, 0, 6}},
    {"UTC", "2026-12-31T23:59:59", 4, {2027, 1, 1, 0, 0, 59, 5}},
    {"UTC", "2028-02-28T12:00:00", 7, {2028, 2, 29, 12, 0, 0, 2}},
};

TEST(AnalogClockZones, TheShiftedTimeCrossesMidnightAndSummerTimeChanges)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"zones.lx3"_s);
    std::vector<AreaPlan> plans;
    int x = 0;
    for (const ZoneClock& z : kZoneClocks) {
        plans.push_back({kAnalogClockArea, x, 4, 24, 24, [z](DialItemParams& c) {
                             c.HOURDIFF_Dial = z.hours;
                             c.MINUTEDIFF_Dial = z.minutes;
                             c.nYearType_Dial = std::uint8_t(z.dateFormat);
                             c.nWeekType_Dial = std::uint8_t(z.weekLanguage);
                             c.DIALMODE_Dial = std::uint8_t(z.style);
                             c.HourRadisu_Dial = std::uint8_t(z.hourRadius);
                             c.SecodeWidth_Dial = 1;
                         }});
        x += 28;
    }
    const analogclocktest::SavedProject saved = analogclocktest::saveProject(project, plans);
    ASSERT_TRUE(saved.saved);

    for (const ZoneCase& c : kZoneCases) {
        ASSERT_TRUE(QFileInfo::exists(u"/usr/share/zoneinfo/"_s + QLatin1String(c.zone)))
            << c.zone << ": no zone data (Debian package tzdata)";
        testsupport::ScopedTimeZone zone(c.zone);
        QStringList arguments = {u"dial-layout"_s, project};
        arguments << areaOptions(c.area) << u"--now"_s << QString::fromLatin1(c.now);
        const ToolRun run = runLxtool(arguments);
        const std::string what =
            std::string(c.zone) + " " + c.now + " area " + std::to_string(c.area);
        ASSERT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
        expectSameLines(
            layoutOf(run),
            analogclockref::layoutLines(saved.clocks[std::size_t(c.area - 1)], c.shifted), what);
    }
}

// A dial's send data carries no time: the same image in every zone. Only dials here: a digital
// clock sends the width of the current date's line, which the local date changes.
TEST(AnalogClockZones, TheCompiledImageIsTheSameInEveryZone)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"clocks.lx3"_s);
    ASSERT_TRUE(analogclocktest::saveProject(project, analogclocktest::sampleClockPlans()).saved);
    QByteArray first;
    for (const char* zone : {"UTC", "Asia/Kolkata", "America/New_York"}) {
        testsupport::ScopedTimeZone scoped(zone);
        const QString out = folder.filePath(u"image.bin"_s);
        const ToolRun run = runLxtool({u"image"_s, project, u"--image-id"_s, u"7"_s, u"-o"_s, out});
        ASSERT_EQ(run.exitCode, 0) << zone << ": " << run.err.toStdString();
        const QByteArray image = testsupport::readFile(out);
        if (first.isEmpty())
            first = image;
        EXPECT_EQ(image, first) << zone;
    }
}

} // namespace
