// The clocks and texts a controller receives do not depend on the sending machine's rendering
// rules: a screen with every clock kind and two texts in the program's faces compiles to the same
// image under no, slight and full hinting, and with the font configuration's automatic hinting,
// subpixel order and antialiasing changed as a desktop may change them.

#include "tests/plugins/calendar/clock_project_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPersianWeek = 4;

QByteArray textInProgramFace(const char* text)
{
    return QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 LX_Font;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs18\\cf1 ") +
           text + '}';
}

// Each clock in the program's LED face (a clock naming a face this machine lacks draws in it too),
// with week names from the fallback faces: Chinese in the calendar, Persian in the digital clock.
std::vector<clockproject::AreaPlan> screenPlans()
{
    std::vector<clockproject::AreaPlan> plans;
    plans.push_back({kDigitalClockArea, 0, 0, 128, 32});
    plans.back().setDigitalClock = [](TimerItemParams& clock) {
        clock.strFontType = u"LX_Font"_s;
        clock.FontSize = 9;
        clock.ShowDate = clock.ShowWeek = clock.ShowTime = 1;
        clock.DateStyle = 5;
        clock.WeekStyle = kPersianWeek;
        clock.TimeStyle = 2;
        clock.nBlod_Timer = 1;
    };
    plans.push_back({kAnalogClockArea, 128, 0, 64, 64});
    plans.back().setAnalogClock = [](DialItemParams& dial) {
        dial.FontType_Dial = dial.WeekFontType_Dial = dial.YearFontType_Dial = u"LX_Font"_s;
        dial.DIALMODE_Dial = 1;
        dial.Week_Dial = 1;
        dial.nWeekType_Dial = 0;
    };
    plans.push_back({kCountArea, 0, 32, 64, 32});
    plans.back().fixedText = clockproject::redAndGreenText();
    plans.push_back({kTemperatureArea, 64, 32, 64, 32});
    plans.push_back({kCalendarArea, 192, 0, 64, 64});
    plans.back().setCalendar = [](CalendarItemParams& calendar) {
        calendar.useText = 1;
        calendar.text = u"农历 Mon"_s;
    };
    plans.push_back({kColorTextArea, 0, 0, 96, 16});
    plans.back().program = 1;
    plans.back().fixedText = textInProgramFace("Hello 12:30");
    plans.push_back({kSingleLineTextArea, 0, 16, 96, 16});
    plans.back().program = 1;
    plans.back().fixedText = textInProgramFace("LED 8:05");
    return plans;
}

// The tests' font configuration with `rules` applied to every face, in `folder`.
QString writeFontConfig(const QString& folder, const QString& rules)
{
    const QString text = u"<?xml version=\"1.0\"?>\n<fontconfig>\n"
                         "  <include ignore_missing=\"no\">" LUMEXA_BUILD_DIR
                         "/tests/fonts.conf</include>\n"
                         "  <cachedir>%1</cachedir>\n"
                         "  <match target=\"font\">%2</match>\n</fontconfig>\n"_s.arg(
                             folder + u"/fontconfig-cache"_s, rules);
    const QString path = folder + u"/fonts.conf"_s;
    return QDir().mkpath(folder) && testsupport::writeFile(path, text.toUtf8()) ? path : QString();
}

QString edit(const char* name, const char* value)
{
    return u"<edit name=\"%1\" mode=\"assign\">%2</edit>"_s.arg(QLatin1String(name),
                                                                QLatin1String(value));
}

TEST(ClockRenderingRules, EveryClockAndTextCompilesAlikeWhateverTheMachinesHintingAndAntialiasing)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"clocks.lx3"_s);
    ASSERT_TRUE(clockproject::saveProject(project, screenPlans()).saved);

    struct Machine
    {
        const char* name;
        QString rules;
    };
    const Machine machines[] = {
        {"no hinting", edit("hintstyle", "<const>hintnone</const>")},
        {"slight hinting", edit("hintstyle", "<const>hintslight</const>")},
        {"full hinting", edit("hintstyle", "<const>hintfull</const>")},
        {"automatic hinting, subpixels and no antialiasing",
         edit("hintstyle", "<const>hintmedium</const>") + edit("autohint", "<bool>true</bool>") +
             edit("rgba", "<const>bgr</const>") + edit("antialias", "<bool>false</bool>")},
    };
    QByteArray first;
    for (const Machine& machine : machines) {
        SCOPED_TRACE(machine.name);
        const QString machineFolder = folder.filePath(QString::fromLatin1(machine.name));
        const QString config = writeFontConfig(machineFolder, machine.rules);
        ASSERT_FALSE(config.isEmpty());
        const QString image = machineFolder + u"/image.bin"_s;
        {
            const testsupport::ScopedEnvironment fonts("FONTCONFIG_FILE",
                                                       QFile::encodeName(config));
            // The image id is fixed: a compilation otherwise draws one of its own.
            const testsupport::ToolRun run = testsupport::runLxtool(
                {u"image"_s, project, u"--image-id"_s, u"7"_s, u"-o"_s, image});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        }
        const QByteArray bytes = testsupport::readFile(image);
        ASSERT_FALSE(bytes.isEmpty());
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_TRUE(bytes == first) << "the image differs from the one under no hinting";
    }
}

} // namespace
