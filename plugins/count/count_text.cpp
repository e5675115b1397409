#include "plugins/count/count_text.h"

#include "plugins/item_frame/drawing/clock_fonts.h"

#include <QStringList>

#include <algorithm>

namespace count {

namespace {

// Font sizes at which the controller adds a dot between digits.
constexpr int kLargestSpacedFontSize = 12;
// The controller draws a count's texts this many pixels larger than the stored size.
constexpr int kFontSizeOffset = 3;

QStringList digitTexts()
{
    QStringList digits;
    for (char digit = '0'; digit <= '9'; ++digit)
        digits << QString(QLatin1Char(digit));
    return digits;
}

} // namespace

QFont CountFont(const TimingItemParams& item)
{
    return item_frame::clockFont(item.strFont_timing, item.FontSize_timing + kFontSizeOffset);
}

clock_common::TextSize MeasureDigitCell(const QFont& font)
{
    return clock_common::MeasureBlock(font, digitTexts());
}

double DigitAdvance(const TimingItemParams& item, const QFont& font)
{
    const double width = MeasureDigitCell(font).width;
    return item.FontSize_timing <= kLargestSpacedFontSize ? width + 1 : width;
}

std::array<QString, 4> WordsInOrder(const UnitWords& words)
{
    return {words.day, words.hour, words.minute, words.second};
}

CountCells CountCellsOf(const TimingItemParams& item, const QFont& font, const UnitWords& words)
{
    CountCells cells;
    cells.digitWidth = wholeCellDots(DigitAdvance(item, font));
    double tallest = MeasureDigitCell(font).height;
    const std::array<QString, 4> ordered = WordsInOrder(words);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const clock_common::TextSize size = clock_common::MeasureClockText(font, ordered[i]);
        cells.wordWidths[i] = wholeCellDots(size.width);
        tallest = std::max(tallest, size.height);
    }
    cells.height = wholeCellDots(tallest);
    return cells;
}

} // namespace count
