#include "tests/plugins/temperature/temperature_reference_support.h"

#include "tests/plugins/calendar/clock_project_support.h"

#include <algorithm>

namespace temperatureref {

namespace {

using clockproject::bigEndian16;
using clockproject::bigEndian32;
using clockproject::hasInk;
using clockproject::planeBytes;

constexpr int kTempHeaderLength = 20;
constexpr int kDigitCells = 12; // "-", "0" .. "9", " "
constexpr int kUnitCells = 2;   // "℃", "℉"
constexpr int kSpaceCell = 11;

int borderOf(const TempItemParams& item)
{
    return item.border.BorderType != 0 ? item.border.WidthMagic : 0;
}

void appendTempBigEndian(QByteArray& bytes, quint32 value, int width)
{
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

std::string tempHex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

} // namespace

unsigned char correctionByte(int correction)
{
    const int held = std::clamp(correction, -20, 20);
    return held >= 0 ? (unsigned char)(held) : (unsigned char)(0x80 + -held);
}

Canvas canvasOf(const TempItemParams& item)
{
    const int border = borderOf(item);
    const int width = item.rect.AreaW - 2 * border;
    const int left = item.rect.PointX + border;
    const int right = left + width;
    Canvas canvas;
    canvas.column = left % 8;
    canvas.width = width + left % 8 + (right % 8 != 0 ? 8 - right % 8 : 0);
    canvas.height = item.rect.AreaH - 2 * border;
    return canvas;
}

qsizetype backgroundBytes(const TempItemParams& item, int colourType)
{
    const Canvas canvas = canvasOf(item);
    if (canvas.width < 8 || canvas.height < 6)
        return 0;
    return qsizetype(colourType + 1) * (canvas.width / 8) * canvas.height;
}

QByteArray headerStart(const TempItemParams& item, int colourType, bool swapBlueGreen)
{
    QByteArray header;
    header.append(char(item.UnitType));
    header.append(char(3));
    header.append(char(sentColour(item.FontClr, colourType, swapBlueGreen)));
    header.append(char(sentColour(item.UnitClr, colourType, swapBlueGreen)));
    appendTempBigEndian(header, quint32(item.LeveX), 2);
    appendTempBigEndian(header, quint32(item.VertY), 2);
    header.append(char(correctionByte(item.TemperatureCorrection)));
    return header;
}

std::vector<std::string> sendDataFaults(const QByteArray& sent, const TempItemParams& item,
                                        int colourType, bool swapBlueGreen, bool redAndGreenText)
{
    std::vector<std::string> faults;
    if (sent.size() < kTempHeaderLength)
        return {"only " + std::to_string(sent.size()) + " bytes"};
    const QByteArray start = headerStart(item, colourType, swapBlueGreen);
    if (sent.left(start.size()) != start)
        faults.push_back("bytes 0-8 are " + tempHex(sent.left(start.size())) + ", expected " +
                         tempHex(start));
    if (sent[19] != '\0')
        faults.push_back("byte 19 is not 0");

    const qsizetype planes = backgroundBytes(item, colourType);
    const quint32 glyphs = bigEndian32(sent, 15);
    if (glyphs != quint32(kTempHeaderLength + planes)) {
        faults.push_back("the glyphs start at " + std::to_string(glyphs) + ", expected " +
                         std::to_string(kTempHeaderLength + planes));
        return faults;
    }
    if (planes > 0) {
        // The red letters light red; the green ones green, or blue where the full-colour
        // controller takes blue and green swapped.
        const Canvas canvas = canvasOf(item);
        const bool exchanged = colourType == 2 && swapBlueGreen;
        const std::vector<bool> lit = {redAndGreenText,
                                       redAndGreenText && colourType >= 1 && !exchanged,
                                       redAndGreenText && exchanged};
        const int border = borderOf(item);
        const clockproject::PlanesShape shape{colourType + 1, canvas.height, canvas.width / 8,
                                              canvas.column, item.rect.AreaW - 2 * border};
        for (const std::string& fault :
             clockproject::backgroundFaults(sent, kTempHeaderLength, shape, lit))
            faults.push_back("background: " + fault);
    }

    const int digitWidth = bigEndian16(sent, 9);
    const int height = bigEndian16(sent, 11);
    const int unitWidth = bigEndian16(sent, 13);
    if (digitWidth < 1 || height < 1 || unitWidth < 1)
        faults.push_back("cells of " + std::to_string(digitWidth) + ", " +
                         std::to_string(unitWidth) + " x " + std::to_string(height));
    const qsizetype digitCell = planeBytes(digitWidth, height);
    const qsizetype expected =
        glyphs + kDigitCells * digitCell + kUnitCells * planeBytes(unitWidth, height);
    if (sent.size() != expected) {
        faults.push_back("length " + std::to_string(sent.size()) + ", the header's cells make " +
                         std::to_string(expected));
        return faults;
    }
    for (int cell = 0; cell < kDigitCells; ++cell) {
        const bool ink = hasInk(sent, glyphs + cell * digitCell, digitCell);
        if (ink != (cell != kSpaceCell))
            faults.push_back("digit cell " + std::to_string(cell) +
                             (ink ? " (the space) has ink" : " has no ink"));
    }
    return faults;
}

} // namespace temperatureref
