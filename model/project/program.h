#pragma once

// CProgram: one page of a screen's playlist: when it plays (weekdays, a daily time window, a
// date window), how long, the border drawn around the whole screen while it plays, and its
// areas. The fields are mirrored to the attributes of the program's node (level 2, type 1),
// which the program owns and deletes with itself, like its areas.

#include "model/area/region.h"
#include "model/image/screen_image_border.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <vector>

class CScreen;
class AttributeNode;

class CProgram
{
public:
    // Binds `node` (which becomes the program's) to `screen`. `isNew` sets the defaults (the
    // node gets them on the next save); otherwise the fields are read from the node. Areas are
    // not built here: see BuildAreasFromNode.
    CProgram(AttributeNode* node, CScreen* screen, bool isNew);
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    CScreen* screen() const { return m_screen; }
    AttributeNode* node() const { return m_node; }

    // Writes every program key into the node, then lets every area write its own.
    void WriteProgramAttributes();
    // Reads every program key back; absent or non-numeric values read as 0, and so does a
    // "WidthMagic" outside 0..100.
    void ReadProgramAttributes();

    // --- Areas ---

    const RegionList& areas() const { return m_areas; }
    int GetAreaCount() const { return int(m_areas.size()); }
    // Null when `index` is out of range.
    CRegion* GetArea(int index) const;
    // Builds an area record for every child of the node, in order; the child's type is the
    // area's kind and its position its layer. For a program read from a file. The hypertext
    // pages whose file was not read for its copy (CRegion::CopyHyperTextFiles).
    std::vector<PageFileRefusal> BuildAreasFromNode();
    // A new area of `kind`: a node appended to the program's node, with its defaults written,
    // on the first free layer.
    CRegion* AddArea(int kind);
    // A copy of `source` (which may belong to another program) appended as the last area, on the
    // layer that equals the number of areas before it. The source first writes its fields into
    // its node, so the copy has its current values.
    CRegion* CopyArea(CRegion& source);
    // Copies the current area; null when none is set.
    CRegion* DuplicateArea();
    // Copies each area of `sources` in order.
    void CopyAreasFrom(const RegionList& sources);
    // Deletes the area and its node; nothing for an index out of range.
    void RemoveProgramArea(int index);

    // The source of DuplicateArea, set by the program tree's copy command. It is cleared when
    // this program removes that area.
    CRegion* GetCurrentArea() const { return m_currentArea; }
    void SetCurrentArea(CRegion* area) { m_currentArea = area; }

    // The layer for a new area: starts at the number of areas and, walking the areas in order,
    // steps up by one whenever an area holds the current value.
    int NextFreeLayer() const;
    // Gives `area` the lowest layer of the program; the areas that were below it each move up
    // to the layer of the next one above them. Nothing when it is lowest already.
    void SendAreaToBack(CRegion* area);
    // The program's border width in dots when it has a border (any non-zero BorderType), else 0.
    int GetBorderWidth() const { return BorderType != 0 ? WidthMagic : 0; }

    // --- Magic border ---

    // Refreshes the pattern vectors: all are emptied, and with a magic border (BorderType 2) the
    // one of TypeMagic takes the planes of the chosen pattern. Returns how that went (NoPattern
    // without a magic border).
    BorderPlanes::Status BuildBorderPattern();
    // The planes of TypeMagic's pattern as BuildBorderPattern left them, red, green and blue one
    // after the other; empty when it made none.
    const QByteArray& GetBorderPattern() const;

    // --- Fields, stored under keys of the same names ---

    int PlayType = 0;     // 1 fixed length, otherwise until every item has played once
    int PlayLength = 600; // seconds
    int BorderType = 0;   // 0 none, 1 classic border, 2 magic border
    int EffectTypeClassic = 0;
    int DerectionClassic = 0;
    int ColorClassic = 0;
    int SpeedClassic = 0;
    int TypeMagic = 0; // 0 purity, 1 motley, 2 custom, 3 tricolour
    int SpeedMagic = 9;
    int EffectMagic = 0;
    int IndexPurityMagic = 0;
    int ColorPurityMagic = 0;
    int IndexMotleyMagic = 0;
    int IndexTricolorMagic = 0;
    int WidthMagic = 1; // magic-border width in dots
    int LengthMagic = 1;
    QByteArray MagicBorder; // the user-drawn border pattern
    int SundayEnbaled = 1;
    int MondayEnbaled = 1;
    int TuesdayEnbaled = 1;
    int WednesdayEnbaled = 1;
    int ThursdayEnbaled = 1;
    int FridayEnbaled = 1;
    int SaturdayEnbaled = 1;
    int SpecifedTimeEnabled = 0;
    int timeStart = 0;   // seconds of the day
    int timeEnd = 86399; // seconds of the day
    int SpecifedDateEnabled = 0;
    qint64 DateStart = 0; // whole days in seconds since 1970 (UTC); a new program: today
    qint64 DateEnd = 0;   // a new program: DateStart plus seven days
    int nProgramFlag = 0; // 1: the program holds a single area (cross-shaped screens)
    int ProgramCheck = 1; // selected for sending
    int bIsExpand = 0;    // program tree state
    int bIsSelect = 0;

private:
    CRegion* appendArea(AttributeNode* node, int kind, bool isNew, int layer);

    AttributeNode* m_node;
    CScreen* m_screen;
    RegionList m_areas;
    CRegion* m_currentArea = nullptr;
    // The pattern vectors by TypeMagic: purity, motley, custom, tricolour.
    std::array<QByteArray, 4> m_borderPatterns;
};

using ProgramList = std::vector<std::unique_ptr<CProgram>>;
