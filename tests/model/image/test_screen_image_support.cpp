#include "tests/model/image/test_screen_image_support.h"

#include "model/area/region_plugin_host.h"
#include "model/project/screen.h"

#include "tests/fake-plugins/fake_plugin_control.h"

#include <gtest/gtest.h>

namespace testsupport {

FakePluginHost::FakePluginHost(const std::map<int, QString>& files)
{
    for (const auto& [type, name] : files) {
        auto library = std::make_unique<PluginLibrary>();
        const bool loaded = library->load(fakeplugins::pluginFolder(), name + u".dll");
        EXPECT_TRUE(loaded) << library->errorString().toStdString();
        if (!loaded)
            continue;
        m_tables[type] = library->functions<ItemPluginFunctions>();
        m_libraries.push_back(std::move(library));
    }
    SetRegionPluginHost(this);
}

FakePluginHost::~FakePluginHost()
{
    SetRegionPluginHost(nullptr);
    for (const auto& library : m_libraries)
        library->unload();
}

ItemPluginFunctions* FakePluginHost::GetPluginFunctions(int type) const
{
    const auto found = m_tables.find(type);
    return found != m_tables.end() ? found->second : nullptr;
}

ScreenImage buildImage(CScreen& screen)
{
    ScreenImageInputs inputs;
    inputs.imageId = [] { return quint16(0x1234); };
    return screen.BuildSendData(inputs);
}

std::uint8_t byteAt(const QByteArray& bytes, qsizetype at)
{
    return std::uint8_t(bytes.at(at));
}

std::uint32_t beField(const QByteArray& bytes, qsizetype at, int width)
{
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | byteAt(bytes, at + i);
    return value;
}

std::uint32_t be16(const QByteArray& bytes, qsizetype at)
{
    return beField(bytes, at, 2);
}

std::uint32_t be24(const QByteArray& bytes, qsizetype at)
{
    return beField(bytes, at, 3);
}

std::uint32_t be32(const QByteArray& bytes, qsizetype at)
{
    return beField(bytes, at, 4);
}

} // namespace testsupport
