#pragma once

// The test side of the fake plug-ins: where they are built, and the control entries of a fake item
// plug-in (see the comment at the top of fake_item_plugin.cpp).

#include "tests/fake-plugins/fake_plugin_log.h"

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <vector>

namespace fakeplugins {

// The folder with the nine delivered item plug-ins and Rimglow, all fakes, under their real file
// names. LXExcel and TempRH are missing, as in a real installation.
QString pluginFolder();
// Broken plug-in files: TestWrongAbi.so is built against other plug-in records, TestItem.so has
// a table with nothing but AllocBuffer.
QString brokenPluginFile(const QString& name);

// The fake item plug-ins in the order the host loads them.
const std::vector<std::string>& itemPluginNames();

// The control entries of one fake item plug-in of `folder`. It never unloads the library: QLibrary
// objects of one file share a single load, which the first unload of any of them ends, so the
// host's unloading alone decides when the fake leaves memory.
class FakeItemControl
{
public:
    explicit FakeItemControl(const QString& name, const QString& folder = pluginFolder());
    FakeItemControl(const FakeItemControl&) = delete;
    FakeItemControl& operator=(const FakeItemControl&) = delete;

    // What BuildSendData returns from now on; a null array makes it return null.
    void setSendData(const QByteArray& bytes);
    // What RenderPreview returns from now on; a null array makes it return null.
    void setPreview(const QByteArray& pixels);
    // The length of the frame block BuildFrameData allocates from now on; 0 allocates none.
    void setFrameData(int length);
    // The area data block BuildFrameData copies into its record from now on, and that
    // StartFrameThread plays through the area effect player; a null array goes back to
    // setFrameData's blocks and no player.
    void setFrameBlock(const QByteArray& block);
    // AllocBuffer buffers not freed yet.
    int outstandingBuffers();
    // One answer of a later BuildSendData call, taken in queue order before the setSendData
    // bytes; a null array makes that call return null.
    void queueSendData(const QByteArray& bytes);
    // The text of `key` as the plug-in looks it up through the display record bound last.
    QString boundText(const QString& key);

private:
    template<class Function> Function entry(const char* symbol);

    QLibrary m_library;
};

} // namespace fakeplugins
