#pragma once

// CBusFile: one scan bus (one unit-board wiring) as a bus file "Bus-<ID>.xml" keeps it: colour
// type, scan, polarities, unit-board size, frequency code and the board's picture.
//
// A bus file is UTF-8 XML: a declaration, then "root" with one simple element per value. The reader
// takes the elements in any order and names in any case, and accepts a file only when it holds
// "EndFile"; the writer always produces the same fifteen elements in one order.

#include <QString>

#include <cstdint>

class CXmlDoc;

// A bus file holds fifteen short elements; anything near this size is no bus file.
constexpr qint64 kLargestBusFile = 1024 * 1024;

class CBusFile
{
public:
    virtual ~CBusFile() = default;

    // Reads the record from a loaded document positioned at its top level. The byte keys keep the
    // low 8 bits of their number ("300" reads as 44); "ID" reads with 32-bit wrap-around, so the
    // "4294967295" that an ID of -1 is written as reads back as -1. `valid` is set when an
    // "EndFile" element was met; the result is the same flag.
    bool ReadXml(CXmlDoc& doc, bool& valid);
    // The file's text in the writer's layout.
    QString ToXmlText() const;
    // Writes the record to `path`, replacing the file atomically: a failed write leaves the
    // previous file whole. An empty path writes nothing. True when the file was written.
    bool WriteXml(const QString& path) const;

    std::uint8_t cUser138 = 0; // 1 when the board uses a 138 row decoder
    std::uint8_t cColor = 0;
    std::uint8_t cScanFrequency = 0;
    std::uint8_t cLineBlanking = 0;
    std::uint8_t cLatchPolarity = 0;
    std::uint8_t cOEPolarity = 0;
    std::uint8_t cWidth = 0;  // unit-board width in pixels
    std::uint8_t cHeight = 0; // unit-board height in pixels
    std::uint8_t cScanMode = 0;
    std::uint8_t cDataMirror = 0;
    std::uint8_t cDataPolarity = 0;
    QString wstrImageName; // picture file, relative to the resource folder's BusFile/BusImage
    QString wstrBusName;
    QString wstrPath;  // the file the bus was read from; not stored in the file
    int bUserFile = 1; // 1: the user's own bus, written back at close; 0: built in, never written
    int ID = -1;
};
