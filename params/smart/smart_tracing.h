#pragma once

// SmartTracing: the numbering of a Smart module's LEDs, without a window. The controller lights
// one output position after the other (tracing points); the user names, on a grid of the module's
// LEDs, the LED that lit up. The first group of points is named by hand; every later click names
// the first point of a group, and the rest of that group is completed by repeating the first
// group's pattern from there. Once every LED has its number the point table goes to the
// controller and the Smart parameter block is built and handed on.
//
// The tracing-point dialog and lxtool drive it; what it needs from around it (the live command
// sends, the message boxes, the block's key, saving and handing the block on, the grid's texts)
// goes through SmartTracingHost, in the order the user meets it.
//
// The grid: rows 0..H-1, LED columns 1..W (column 0 holds the row numbers); H = moduleHeight and
// W = moduleWidth of the record, whose `points` hold the numbers.

#include "controls/user_prompts.h"
#include "params/smart/smart_param_block.h"
#include "params/smart/smart_settings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class CSmartFileList;
struct FpgaSaveResult;

class SmartTracingHost
{
public:
    virtual ~SmartTracingHost() = default;
    // A batch of live commands for the controller, without the count byte the send puts before
    // it.
    virtual void sendBatch(const QByteArray& batch) = 0;
    // A message box with the text of `key`.
    virtual void tell(const QString& key) = 0;
    // "IsSaveFile", with Yes, No and Cancel.
    virtual PromptAnswer askSaveFile() = 0;
    // The block of the finished tracing, with a new settings key (BuildParameterBlock).
    virtual QByteArray buildBlock(CSmartSettings& record, const SmartGridNumbers& grid) = 0;
    // Yes to "IsSaveFile": the block is stored as a new settings file and sent to the controller.
    virtual void saveAndSendBlock(const QByteArray& block) = 0;
    // The block goes to the Smart settings page, whatever was answered.
    virtual void handOverBlock(const QByteArray& block) = 0;
    // Cell (row, column) now shows `number`; 0 empties it.
    virtual void showCell(int row, int column, std::uint32_t number) = 0;
};

class SmartTracing
{
public:
    SmartTracing(CSmartSettings& record, SmartTracingHost& host);

    // The grid can be shown: width 1..64 and height 1..32. A block from a file or a controller
    // may carry any size; the caller says "TracingPointError" and shows nothing else.
    bool geometryAccepted() const;
    // Opening: the grid is empty, so are the points; no point is lit.
    void Start();

    // A click on a cell. Ignored on the row-number column, outside the grid and on a numbered
    // cell; else the cell gets the next number, lit at once, and a click beyond the first group
    // completes a group from there. When every LED is numbered, "FinishTracingPoint" and Finish.
    void Click(int row, int column);
    // Takes back the newest point, and a completed group as a whole: from beyond the first group
    // it goes back to one point short of it.
    void Undo();
    // Every point goes; no point is lit.
    void Clear();
    // Uploads the point table and hands the block on; with points missing, "TracingPointFail"
    // and Clear.
    void Finish();
    // The block to save under another name; none, after "TracingPointError", while points are
    // missing.
    std::optional<QByteArray> BlockToSave();
    // Going back to the previous page: the controller leaves tracing, the points go.
    void Exit();
    // Closing: the points go; nothing is sent.
    void Cancel();

    std::uint32_t count() const { return m_record.pointCount(); }
    // The LEDs of the grid; tracing is complete when each has its number.
    std::int64_t ledCount() const { return std::int64_t(m_grid.rows) * m_grid.columns; }
    bool complete() const;
    // The number cell (row, column) shows; 0 for none.
    std::uint32_t number(int row, int column) const;
    // The points the user names by hand before groups are completed.
    std::int64_t groupSize() const { return TracingGroupSize(m_record); }

private:
    bool insideGrid(int row, int column) const;
    void addPoint(int row, int column);
    void removeNewestPoint();
    bool completeGroup(int row, int column);
    void uploadPointTable();
    void sendCommands(std::initializer_list<std::pair<std::uint8_t, std::uint32_t>> commands);

    CSmartSettings& m_record;
    SmartTracingHost& m_host;
    SmartGridNumbers m_grid;
};

// Stores `block` as a new settings file of `files`: the record's settingsName, settingsKey and
// userEntry; an empty `path` lets the list choose the folder and the name.
FpgaSaveResult SaveSettingsFile(CSmartFileList& files, const CSmartSettings& record,
                                const QString& path, const QByteArray& block);

// Keeps the block a finished tracing hands on in the record while no settings file of `files`
// holds its key, under the record's settingsName; a block a file holds drops an earlier one.
void KeepUnsavedBlock(CSmartSettings& record, const CSmartFileList& files, const QByteArray& block);

// The save-as filters, in the dialog's order, and the extension each one gives its files.
QString SmartSaveAsFilter();
QString SmartSaveAsExtension(const QString& selectedFilter);
// The save-as dialog of `prompts` and the file it makes: the chosen path, with its filter's
// extension when it does not end in it already ("a.ss" in the "ss" filter is "a.ss", "grid.bmp"
// in the "jpg" filter "grid.bmp.jpg"). The dialog asked about replacing only the name as
// chosen, so replacing an existing file of a completed name is asked here ("FileExistsReplace",
// with the path). Empty when cancelled or when the user keeps the existing file.
QString ChooseSmartSaveAsTarget(UserPrompts& prompts, QWidget* parent);
