#pragma once

// The kinds of area, numbered as project files store them (the area node's type) and as the
// program, the controller's item codes and the plug-ins count them.

enum AreaKind : int {
    kSingleLineTextArea = 1,
    kMultiLineTextArea = 2,
    kHyperTextArea = 3,
    kDigitalClockArea = 4,
    kAnalogClockArea = 5,
    kCountArea = 6, // counting down to, or up from, a date and time
    kTemperatureArea = 7,
    kColorTextArea = 8, // multi-colour text
    kExcelArea = 9,
    kFlashArea = 10,
    kCalendarArea = 11,
    kTempHumidityArea = 12,
};

constexpr bool isAreaKind(int kind)
{
    return kind >= kSingleLineTextArea && kind <= kTempHumidityArea;
}

// The single-line and multi-line texts, which share their plug-in, their parameter block and the
// text fields of the area header.
constexpr bool isTextAreaKind(int kind)
{
    return kind == kSingleLineTextArea || kind == kMultiLineTextArea;
}

// A program holds at most one area that reads a sensor: temperature and temperature-humidity
// areas count together.
constexpr bool isSensorAreaKind(int kind)
{
    return kind == kTemperatureArea || kind == kTempHumidityArea;
}

// The kinds that may fill the single area of a program of a cross-shaped screen.
constexpr bool fillsSingleAreaProgram(int kind)
{
    return isTextAreaKind(kind) || kind == kHyperTextArea || kind == kColorTextArea ||
           kind == kExcelArea || kind == kFlashArea;
}

// Item plug-in types: 1 text, 2 hypertext, 3 digital clock, 4 analog clock, 5 count,
// 6 temperature, 7 multi-colour text, 8 Excel, 9 Flash, 10 calendar, 11 temperature-humidity;
// 0 names no plug-in.
constexpr int ItemKindToPluginType(int kind)
{
    if (isTextAreaKind(kind))
        return 1;
    if (isAreaKind(kind))
        return kind - 1;
    return 0;
}
