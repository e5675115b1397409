#pragma once

// Helpers of the screen image tests: a plug-in host over the fake item plug-ins (the model has
// no host of its own), and readers of big-endian numbers in an image.

#include "model/image/screen_image.h"

#include "plugin-api/item/item_plugin_host.h"
#include "plugin-api/plugin_loader.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CScreen;

namespace testsupport {

// Loads fake item plug-in files for the plug-in types given and registers itself as the areas'
// host while it lives; creates no editors, but lists the types it was asked to create one for.
class FakePluginHost final : public ItemPluginHost
{
public:
    // type -> file name ("Scribelet"); one file may serve several types.
    explicit FakePluginHost(const std::map<int, QString>& files);
    // Unloads the fakes, as the program's host does, so that they leave before the call log.
    ~FakePluginHost() override;

    ItemPluginFunctions* GetPluginFunctions(int type) const override;
    QWidget* GetEditorWindow(int) const override { return nullptr; }
    QObject* GetEditorReceiver(int) const override { return nullptr; }
    void CreateEditorWindow(QWidget*, QWidget*, int type) override { EnsureEditorWindow(type); }
    void EnsureEditorWindow(int type) override { editorsAskedFor.push_back(type); }

    std::vector<int> editorsAskedFor;

private:
    std::vector<std::unique_ptr<PluginLibrary>> m_libraries;
    std::map<int, ItemPluginFunctions*> m_tables;
};

// The image of `screen` with the image id 0x1234.
ScreenImage buildImage(CScreen& screen);

// Big-endian numbers of `bytes` at `at`.
std::uint32_t be16(const QByteArray& bytes, qsizetype at);
std::uint32_t be24(const QByteArray& bytes, qsizetype at);
std::uint32_t be32(const QByteArray& bytes, qsizetype at);
std::uint8_t byteAt(const QByteArray& bytes, qsizetype at);
// A number of 1 to 4 bytes.
std::uint32_t beField(const QByteArray& bytes, qsizetype at, int width);

} // namespace testsupport
