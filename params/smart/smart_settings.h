#pragma once

// CSmartSettings: the Smart settings of the program, one record for the run
// (theSmartSettings). The Smart settings page, the Smart wizard's pages and the tracing-point
// dialog read and write it in place; what survives the run is the parameter block written into a
// settings file (smart_param_block.h). The USB-disk export writes the record's settings into the
// payload of the settings file in use (patch(), parameterFile).
//
// 255 in a chosen value means "not chosen"; a parameter block carries it as "not given".

#include "protocol/smart_param_file.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

// One tracing point: a grid row (0-based) and a grid column (1-based: column 0 of the grid is
// the row-number column).
struct SmartPoint
{
    std::int32_t row = -1;
    std::int32_t column = -1;

    friend bool operator==(const SmartPoint&, const SmartPoint&) = default;
};

// What GetPoint answers for a number that has no point.
inline constexpr SmartPoint kNoSmartPoint{-1, -1};

// The value of a polarity that has not been chosen.
constexpr std::uint8_t kSmartNotChosen = 255;

class CSmartSettings
{
public:
    CSmartSettings() = default;
    CSmartSettings(const CSmartSettings&) = default;
    CSmartSettings& operator=(const CSmartSettings&) = default;
    virtual ~CSmartSettings();

    std::uint8_t colorType = 0; // 0 full colour (four channels), 1 double, 2 single
    std::uint16_t moduleWidth = 16;
    std::uint8_t dataPolarityAutoSwitch = 1;
    std::uint8_t dataPolarity = kSmartNotChosen;
    std::uint8_t oeAutoSwitch = 1;
    std::uint8_t oePolarity = kSmartNotChosen;
    std::uint8_t colorAutoSwitch = 1;
    // Colour of output channel 0..3: 0 none, 1 red, 2 green, 3 blue.
    std::uint8_t channelOrder[4] = {1, 2, 3, 0};
    std::uint16_t moduleHeight = 16;
    std::uint16_t litRows = 1;      // rows lit at once; the scan is moduleHeight / litRows
    std::int32_t lineCycles = 1024; // 1024, 2048, 4096 or 8192
    std::uint8_t clockIndex = 6;    // into kSmartClocks (smart_commands.h)
    std::uint8_t use138 = 1;        // the module's rows go through a 138 decoder
    QString deviceId;               // identifier text of the controller talked to; "ID" none
    QPointer<QObject> pageWindow;   // the Smart settings page while it exists
    QString settingsName;           // "default_name" when no settings file is in use
    std::int32_t settingsKey = -1;  // key of the settings file in use; 0 none
    std::int32_t userEntry = 1;     // location of a new settings file: 1 user folder, 0 program
    std::int32_t deviceMedium = 0;  // 0 serial port device, 1 network device, -1 none
    // The path of the settings file whose key is settingsKey; empty while none. Whoever sets
    // settingsKey sets it too (the file list's GetPathByKey).
    QString parameterFile;
    // The block of the last finished tracing while no settings file holds it (its saving was
    // declined or failed), with its setting's name: the settings page still offers it to send.
    QByteArray unsavedBlock;
    QString unsavedName;

    // Tracing points, numbered 1..count in the order they were added.
    void AddPoint(std::int32_t row, std::int32_t column);
    // The point numbered n + 1; kNoSmartPoint when there is none.
    const SmartPoint& GetPoint(std::int64_t n) const;
    std::uint32_t pointCount() const { return std::uint32_t(m_points.size()); }
    // The newest point goes (nothing when there is none); ClearPoints leaves the count 0.
    void RemoveLastPoint();
    void ClearPoints();

    // The settings as they go into a settings file's payload on a USB disk.
    SmartPatch patch() const;

private:
    std::vector<SmartPoint> m_points;
};

// The record of the run.
CSmartSettings& theSmartSettings();
