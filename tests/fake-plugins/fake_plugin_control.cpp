#include "tests/fake-plugins/fake_plugin_control.h"

#include <QDir>

#include <gtest/gtest.h>

namespace fakeplugins {

QString pluginFolder()
{
    return QStringLiteral(LUMEXA_FAKE_PLUGIN_DIR);
}

QString brokenPluginFile(const QString& name)
{
    return QDir(QStringLiteral(LUMEXA_LOADER_TEST_PLUGIN_DIR)).filePath(name);
}

const std::vector<std::string>& itemPluginNames()
{
    static const std::vector<std::string> names = {"Scribelet",   "Timer",    "Temp",
                                                   "Chromaglyph", "Timing",   "Dial",
                                                   "Markleaf",    "Reelpane", "Almanac"};
    return names;
}

FakeItemControl::FakeItemControl(const QString& name, const QString& folder)
    : m_library(QDir(folder).filePath(name + QStringLiteral(".so")))
{
    EXPECT_TRUE(m_library.load()) << m_library.errorString().toStdString();
}

template<class Function> Function FakeItemControl::entry(const char* symbol)
{
    auto function = reinterpret_cast<Function>(m_library.resolve(symbol));
    EXPECT_NE(function, nullptr) << symbol << " in " << m_library.fileName().toStdString();
    return function;
}

void FakeItemControl::setSendData(const QByteArray& bytes)
{
    if (auto set = entry<void (*)(const unsigned char*, int)>("FakeItemSetSendData"))
        set(reinterpret_cast<const unsigned char*>(bytes.isNull() ? nullptr : bytes.constData()),
            int(bytes.size()));
}

void FakeItemControl::setPreview(const QByteArray& pixels)
{
    if (auto set = entry<void (*)(const unsigned char*, int)>("FakeItemSetPreview"))
        set(reinterpret_cast<const unsigned char*>(pixels.isNull() ? nullptr : pixels.constData()),
            int(pixels.size()));
}

void FakeItemControl::setFrameData(int length)
{
    if (auto set = entry<void (*)(int)>("FakeItemSetFrameData"))
        set(length);
}

void FakeItemControl::setFrameBlock(const QByteArray& block)
{
    if (auto set = entry<void (*)(const unsigned char*, int)>("FakeItemSetFrameBlock"))
        set(reinterpret_cast<const unsigned char*>(block.isNull() ? nullptr : block.constData()),
            int(block.size()));
}

int FakeItemControl::outstandingBuffers()
{
    auto count = entry<int (*)()>("FakeItemOutstandingBuffers");
    return count ? count() : -1;
}

QString FakeItemControl::boundText(const QString& key)
{
    QString text;
    if (auto lookUp = entry<void (*)(const QString*, QString*)>("FakeItemBoundText"))
        lookUp(&key, &text);
    return text;
}

void FakeItemControl::queueSendData(const QByteArray& bytes)
{
    if (auto queue = entry<void (*)(const unsigned char*, int)>("FakeItemQueueSendData"))
        queue(reinterpret_cast<const unsigned char*>(bytes.isNull() ? nullptr : bytes.constData()),
              int(bytes.size()));
}

} // namespace fakeplugins
