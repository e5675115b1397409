#pragma once

// The parameter blocks of the clock-type areas: digital clock (kind 4), analog clock (kind 5),
// count-down/up (kind 6) and temperature (kind 7). The program stores, defaults and checks their
// style, colour-index and unit values; what they mean is the plug-ins'.

#include "plugin-api/item/item_params_common.h"

#include <QString>

#include <cstdint>

struct TimerItemParams
{
    ItemMagicBorder border; // keys with the suffix "_timer"
    ItemRect rect;
    std::int8_t ShowMode = 0;
    std::int8_t LineSpace = 0;
    std::int8_t Local = 0;
    std::int8_t ShowDate = 0;
    std::int8_t DateStyle = 0;
    std::int8_t ShowWeek = 0;
    std::int8_t WeekStyle = 0;
    std::int8_t ShowTime = 0;
    std::int8_t TimeStyle = 0;
    QString strFontType;
    std::int8_t FontSize = 0;
    std::int8_t DateFontClr = 0;
    std::int8_t WeekFontClr = 0;
    std::int8_t TimeFontClr = 0;
    std::int8_t DiffHour = 0; // time difference
    std::int8_t DiffMin = 0;
    std::int8_t nBlod_Timer = 0;
    std::int8_t nItalic_Timer = 0;
    std::int8_t Underline_Timer = 0;
    std::int32_t bIsSelect = 0;
    ItemBackground background;
};

struct DialItemParams
{
    ItemMagicBorderWidthFirst border; // keys with the suffix "_Dial"
    ItemRect rect;
    std::uint8_t HourRadisu_Dial = 0;
    std::uint8_t MinuteRadius_Dial = 0;
    std::uint8_t HourWidth_Dial = 0;
    std::uint8_t MinuteWidth_Dial = 0;
    std::uint8_t SecodeWidth_Dial = 0;
    std::int32_t BackX_Dial = 0; // where the fixed text stands
    std::int32_t BackY_Dial = 0;
    std::int32_t HourRadiusClr_Dial = 0;
    std::int32_t SecondRadiusClr_Dial = 0;
    std::int32_t HourWidthClr_Dial = 0;
    std::int32_t MinuteWidthClr_Dial = 0;
    std::int32_t SecondClr_Dial = 0;
    // The fixed text, from AllocBuffer kind kBufferEditorLibrary.
    std::uint8_t* Back_Text_Dial = nullptr;
    std::int32_t HOURDIFF_Dial = 0; // hours added to the local time
    std::int32_t MINUTEDIFF_Dial = 0;
    std::uint8_t DIALMODE_Dial = 0;
    std::uint8_t FontSize_Dial = 0;
    QString FontType_Dial;
    std::int32_t fixedTextLength = 0; // bytes of Back_Text_Dial
    std::int32_t VAlign_Dial = 0;
    std::uint8_t Week_Dial = 0;
    std::uint8_t Week_CLR_Dial = 0;
    std::uint8_t YearClr_Dial = 0;
    std::uint8_t DialClr_Dial = 0;
    std::uint8_t WeekFontSize_Dial = 0;
    std::uint8_t YearFontSize_Dial = 0;
    QString WeekFontType_Dial;
    QString YearFontType_Dial;
    std::uint8_t nBold_Dial = 0;
    std::uint8_t nUnderline_Dial = 0;
    std::uint8_t nUearType_Dial = 0;
    std::uint8_t nWeekType_Dial = 0;
    std::uint8_t nYearType_Dial = 0;
    std::int32_t nWeekPosX_Dial = 0;
    std::int32_t nWeekPosY_Dial = 0;
    std::int32_t nYearPosX_Dial = 0;
    std::int32_t nYearPosY_Dial = 0;
    QString HF_PATH_Dial; // a file path kept for the plug-in
    std::uint8_t DialClrEx_Dial = 0;
    std::int32_t bIsSelect = 0;
    ItemBackground background;
};

struct TimingItemParams
{
    ItemMagicBorderWidthFirst border; // keys with the suffix "_timing"
    ItemRect rect;
    std::uint8_t Show_Mode_Tinming = 0;
    std::uint8_t Language_Tinming = 0;
    // The target, seconds since 1970-01-01 UTC; nYear .. nSec below hold the same moment as a
    // local date and time.
    std::int64_t Taraget_timing = 0;
    QString strFont_timing;
    std::uint8_t FontSize_timing = 0;
    std::uint8_t UnitClr_timing = 0;
    std::uint8_t FontClr_timing = 0;
    std::uint8_t TimingMode_timing = 0; // 0 count-down, 1 count-up
    std::uint16_t FontX_timing = 0;
    std::uint16_t FontY_timing = 0;
    std::uint16_t BackX_timing = 0; // where the fixed text stands
    std::uint16_t BackY_timing = 0;
    // The fixed text, from AllocBuffer kind kBufferEditorLibrary.
    std::uint8_t* Back_Text_timing = nullptr;
    std::uint8_t Cumulative_timing = 0;
    std::int32_t fixedTextLength = 0; // bytes of Back_Text_timing
    std::int32_t VAlign_timing = 0;
    std::int32_t bIsSelect = 0;
    std::int32_t nYear = 0;
    std::int32_t nMonth = 0; // 1..12
    std::int32_t nDay = 0;
    std::int32_t nHour = 0;
    std::int32_t nMin = 0;
    std::int32_t nSec = 0;
    ItemBackground background;
};

struct TempItemParams
{
    ItemMagicBorder border; // keys with the suffix "_Temp"
    ItemRect rect;
    std::int32_t UnitType = 0;
    std::int32_t UnitClr = 0;
    std::int32_t FontSize = 0;
    std::int32_t FontClr = 0;
    QString FontType;
    std::int32_t LeveX = 0;
    std::int32_t VertY = 0;
    std::int32_t BackX = 0; // where the fixed text stands
    std::int32_t BackY = 0;
    std::int32_t TemperatureCorrection = 0; // added to the reading
    // The fixed text, from AllocBuffer kind kBufferEditorLibrary.
    std::uint8_t* Back_Text_Temp = nullptr;
    std::int32_t fixedTextLength = 0; // bytes of Back_Text_Temp
    std::int32_t VAlign_Temp = 0;
    std::int32_t bIsSelect = 0;
    ItemBackground background;
};
