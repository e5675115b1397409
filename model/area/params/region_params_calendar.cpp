// The block of the calendar areas (kind 11): Gregorian and lunar dates, stems and branches, solar
// terms, a fixed text and a list of holidays. The holidays live in a file of their own
// (festival_file.h), whose path the node keeps under "Path".

#include "model/area/params/region_params_kinds.h"

#include "model/area/festival_file.h"
#include "model/area/params/region_params_family.h"
#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"

#include "plugin-api/item/item_params_calendar.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPathKey = u"Path"_s;
const QString kNameKey = u"name"_s;

// Every key but "Path" in the order the saver writes it; no key carries a suffix. The show and
// style switches are flags: any number but 0 reads as 1.
template<class Io, class Block> void calendarFields(Io& io, Block& p)
{
    rectFields(io, p.rect);
    magicBorderFields(io, p.border);
    io.flag(u"bIsSelect"_s, p.bIsSelect);
    io.value(u"text"_s, p.text);
    io.flag(u"useText"_s, p.useText);
    io.flag(u"useTiangan"_s, p.useStemsAndBranches);
    io.flag(u"useJieqi"_s, p.useSolarTerm);
    io.flag(u"useNongli"_s, p.useLunarDate);
    io.value(u"nJieqiColor"_s, p.nSolarTermColor);
    io.value(u"nTianganColor"_s, p.nStemsAndBranchesColor);
    io.value(u"nNongliColor"_s, p.nLunarDateColor);
    io.value(u"nTextColor"_s, p.nTextColor);
    io.value(u"fontName"_s, p.fontName);
    io.value(u"nFontSize"_s, p.nFontSize);
    io.flag(u"bUnderline"_s, p.bUnderline);
    io.flag(u"bItalic"_s, p.bItalic);
    io.flag(u"bBold"_s, p.bBold);
    io.value(u"nShowType"_s, p.nShowType);
    io.value(u"nLanguage"_s, p.nLanguage);
    io.flag(u"useJieri"_s, p.useFestivals);
    customBorderFields(io, p.border);
    backgroundFields(io, p.background, UseBgKey::Flag);
}

// The "name" of the area's, the program's or the screen's node; empty for none.
QString nameOf(const AttributeNode* node)
{
    return node ? nodeText(*node, kNameKey) : QString();
}

class CalendarRegionParams final : public BlockParams<CalendarItemParams>
{
public:
    CalendarRegionParams()
        : m_holidays(std::make_unique<CalendarHoliday[]>(kCalendarHolidayCount))
    {}

protected:
    void setDefaults(const RegionParamsEnv& env) override
    {
        CalendarItemParams& p = m_block;
        setRectDefaults(p.rect, env.context);
        setMagicBorderDefaults(p.border);
        p.useText = 0;
        p.useStemsAndBranches = 0;
        p.useLunarDate = 1;
        p.useSolarTerm = 0;
        p.useFestivals = 0;
        p.text.clear();
        p.nTextColor = 0;
        p.nStemsAndBranchesColor = 0;
        p.nLunarDateColor = 0;
        p.nSolarTermColor = 0;
        p.fontName.clear();
        p.nFontSize = 12;
        p.bUnderline = 0;
        p.bItalic = 0;
        p.bBold = 0;
        p.nLanguage = 0;
        p.nShowType = 0;
        // The table is the area's, whatever the block was left pointing at. A new table is
        // empty already: a project's calendars would otherwise clear 27 KB each twice.
        if (!m_holidaysUntouched)
            std::fill_n(m_holidays.get(), kCalendarHolidayCount, CalendarHoliday{});
        m_holidaysUntouched = false;
        p.holidays = m_holidays.get();
        p.holidayCount = 0;
        p.bIsSelect = 0;
        p.holdsDefaults = 1;
        setBackgroundDefaults(p.background);
    }

    void readFields(const ParamReader& reader) override
    {
        CalendarItemParams& p = m_block;
        calendarFields(reader, p);
        p.holdsDefaults = 0;
        p.holidayCount = m_file.read(reader.text(kPathKey), m_holidays.get());
    }

    void writeFields(const ParamWriter& writer) const override
    {
        calendarFields(writer, m_block);
        writeHolidays(writer.node());
    }

    void validate(const RegionParamsEnv& env) override
    {
        CalendarItemParams& p = m_block;
        const ParamRangeTable& ranges = env.ranges;
        checkBorderAndRect(p, env);
        ranges.check("CAL_nJieqiColor", p.nSolarTermColor, 0);
        ranges.check("CAL_nTianganColor", p.nStemsAndBranchesColor, 0);
        ranges.check("CAL_nNongliColor", p.nLunarDateColor, 0);
        ranges.check("CAL_nTextColor", p.nTextColor, 0);
        ranges.check("CAL_nFontSize", p.nFontSize, 12);
        ranges.check("CAL_nShowType", p.nShowType, 0);
        ranges.check("CAL_nLanguage", p.nLanguage, 0);
    }

private:
    // The holidays in use go to the area's own file, whose path "Path" then holds. Without
    // holidays the path is cleared, so that holidays the user deleted do not come back from the
    // file of an earlier save.
    void writeHolidays(AttributeNode& node) const
    {
        // The table holds no more records than it has, whatever the plug-in left in the count.
        const int count = std::clamp(m_block.holidayCount, 0, kCalendarHolidayCount);
        if (count == 0) {
            node.SetAttribute(kPathKey, QString());
            return;
        }
        const AttributeNode* program = node.parent();
        const QString wanted = FestivalFile::fileNameFor(
            nameOf(program ? program->parent() : nullptr), nameOf(program), nameOf(&node));
        const QString path = m_file.write(wanted, m_holidays.get(), count);
        if (!path.isEmpty())
            node.SetAttribute(kPathKey, path);
    }

    std::unique_ptr<CalendarHoliday[]> m_holidays;
    // Still as the constructor made it: nothing has been handed the table yet.
    bool m_holidaysUntouched = true;
    // Saving moves the area to the file of its current names.
    mutable FestivalFile m_file;
};

} // namespace

std::unique_ptr<RegionParams> makeCalendarRegionParams()
{
    return std::make_unique<CalendarRegionParams>();
}
