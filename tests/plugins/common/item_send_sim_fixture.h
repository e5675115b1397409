#pragma once

// What the item plug-ins' end-to-end tests share: the built plug-in loaded through the program's
// registry with its editor made as the program makes it and the project model reaching it; a
// project screen the controller is reached on over the network; an area's preview played by the
// plug-in's own player; the bytes the plug-in and `lxtool area-data` give for an area; and the
// check of the image a simulated controller received. Compiled into each plug-in's test
// executable.

#include "plugin-api/item/item_data_records.h"
#include "plugin-api/item/item_params_common.h"
#include "tests/comm/sim_support.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

class CProjectDocument;
class CRegion;
class PluginRegistry;
class WorkerThread;
struct ItemPluginFunctions;

namespace sendsim {

// One test over the built plug-in of `pluginType` in `folder`: the registry is the project
// model's plug-in host while the test runs, and the editor is a child of `parent`, which also
// takes its notices. The editor goes before its plug-in.
class ItemEditorTest : public ::testing::Test
{
protected:
    ItemEditorTest(const QString& folder, int pluginType);
    ~ItemEditorTest() override;
    void SetUp() override;
    void TearDown() override;

    QWidget parent;
    std::unique_ptr<PluginRegistry> registry;
    ItemPluginFunctions* table = nullptr;
    QWidget* editor = nullptr;

private:
    QString m_folder;
    int m_pluginType = 0;
};

// Answers the file dialog `window`, which the editor opened, with `path`.
void chooseFile(QWidget* window, const QString& path);

// A new screen of `doc`, reached over the network, of `colourType` (0 one colour, 1 red-green,
// 2 full colour), with one program holding a new area of `kind`; null when the model refuses any.
CRegion* addNetworkArea(CProjectDocument& doc, int kind, int colourType);

// `length` bytes at `data`; empty for none.
QByteArray bytesOf(const std::uint8_t* data, int length);

// What the plug-in sends for `area` with its parameter block `params`; empty when it sends
// nothing.
QByteArray sendData(ItemPluginFunctions& table, void* params, CRegion& area);

// `lxtool area-data` of area 0 of program 0 of `project` for `entry` (--send, --frames,
// --preview N), written into `folder`; a failed run fails the test.
QByteArray lxtoolAreaData(const QString& project, const QString& folder, const QStringList& entry);

// The delivery reached the controller, carries the image id `imageId` where the controller reads
// it, and is byte for byte what `lxtool image` compiled; else why not.
::testing::AssertionResult deliveredAsCompiled(const testsupport::LxtoolDelivery& delivery,
                                               quint16 imageId);

// An area's preview as the program plays it: the plug-in's player thread drawing `frames` into
// screen planes of its own. The player stops and is joined when the object goes.
class PreviewPlayer
{
public:
    PreviewPlayer(ItemPluginFunctions& table, FrameDataResult* frames);
    ~PreviewPlayer();
    PreviewPlayer(const PreviewPlayer&) = delete;
    PreviewPlayer& operator=(const PreviewPlayer&) = delete;

    // The plug-in started a player, and it plays.
    bool started() const { return m_thread != nullptr && m_playerId >= 2; }
    // Lit LEDs of the red plane inside `rect`.
    int litRed(const ItemRect& rect) const;
    // Stops the player; true when its thread ended in time.
    bool stop();

private:
    int m_rowBytes = 0;
    std::vector<std::uint8_t> m_red;
    std::vector<std::uint8_t> m_green;
    FrameTarget m_target;
    int m_playerId = 0;
    std::unique_ptr<WorkerThread> m_thread;
};

} // namespace sendsim
