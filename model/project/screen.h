#pragma once

// CScreen: one LED screen (one controller card) and one project file. It holds the screen's
// parameters (ScreenInfo, which it is), its node of the project tree (level 1, type 0; owned and
// deleted with the screen), its programs (owned) and a cached preview picture.
//
// The parameters live in the fields while the program runs; SaveParameters copies them into
// the node before a save, LoadParameters out of it after a load.

#include "model/image/screen_image.h"
#include "model/project/program.h"
#include "model/project/screen_info.h"

#include <QImage>

#include <memory>
#include <vector>

class AttributeNode;

class CScreen : public ScreenInfo
{
public:
    // Binds `node` (which becomes the screen's); the parameters keep their defaults until
    // LoadParameters.
    explicit CScreen(AttributeNode* node);
    ~CScreen();
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    AttributeNode* node() const { return m_node; }

    // Writes the screen keys into the node, then every program's keys (and its areas').
    void SaveParameters();
    // Reads the screen keys back (ScreenInfo::ReadKeys).
    void LoadParameters();
    // The node's attributes. GetAttribute adds an absent key with an empty value, so that the
    // next save writes it.
    bool SetAttribute(const QString& key, const QString& value);
    QString GetAttribute(const QString& key);

    // The project file: the node's "filepath" (empty when absent). SetFilePath sets it and
    // `path` together.
    QString GetFilePath() const;
    void SetFilePath(const QString& filePath);

    // --- Programs ---

    const ProgramList& programs() const { return m_programs; }
    int GetProgramCount() const { return int(m_programs.size()); }
    // Null when `index` is out of range.
    CProgram* GetProgram(int index) const;
    // A new program with its defaults: a node appended to the screen's node, the record appended
    // to the programs. The caller then sets its nProgramFlag where needed.
    CProgram* AddProgram();
    // Builds a program record (and its areas) for every child of the node, in order. For a
    // screen read from a file. The hypertext pages whose file was not read for its copy.
    std::vector<PageFileRefusal> BuildProgramsFromNode();
    // A copy of `source` (which may belong to another screen) appended as the last program: its
    // node's attributes (written from its current fields first) and a copy of each of its areas.
    // The copy's node is newer than every other, so it is saved after them.
    CProgram* CopyProgram(CProgram& source);
    // Copies each program of `sources` in order.
    void InsertProgramCopies(const ProgramList& sources);
    // Deletes the program, its areas and their nodes; nothing for an index out of range.
    void DeleteProgram(int index);
    // Deletes every program and detaches the screen's node from its holder.
    void RemoveAllPrograms();

    // --- Checks before sending ---

    // The number of programs selected for sending (ProgramCheck non-zero).
    int CountSelectedPrograms() const;
    // Looks through the selected programs in order for one with two overlapping areas (compared
    // in dots as HasOverlappingAreas does); true with its index in `programIndex`.
    bool FindOverlappingRegions(int& programIndex) const;

    // One zoom step in (up to 3) or out (down to 1); every area takes the new zoom. False, with
    // nothing changed, at the limit.
    bool StepZoom(bool in);

    // The screen's preview picture, all dots unlit, with a band of `topMargin` rows above (see
    // DrawScreenPreview). Cached in the screen and owned by it; `rebuild` draws it afresh. Null
    // when the screen cannot be drawn (colour -1, or a size no picture can have).
    const QImage* CreatePreviewBitmap(int topMargin, bool rebuild);
    // The parameters changed: the next picture is drawn afresh.
    void DropPreviewBitmap() { m_previewBitmap.reset(); }

    // The image a controller receives for this screen (screen_image.h), built anew on every call;
    // each area's item plug-in is asked for its bytes on the way.
    ScreenImage BuildSendData(const ScreenImageInputs& inputs);

private:
    AttributeNode* m_node;
    ProgramList m_programs;
    std::unique_ptr<QImage> m_previewBitmap;
};
