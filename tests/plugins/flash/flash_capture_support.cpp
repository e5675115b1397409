#include "flash_capture_support.h"

#include "tests/support/test_support.h"
#include "tests/swf/swf_writer_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace swftest;

namespace flashtest {

QByteArray columnMovie(int frames, int width, const QColor& color)
{
    MovieWriter movie(width, 8, 30);
    movie.background(Qt::black);
    defineRectangle(movie, 1, 0, 0, 1, 8, color);
    movie.place(1, 1);
    movie.showFrame();
    for (int frame = 1; frame < frames; ++frame) {
        const int x = frame % width;
        movie.place(1, std::nullopt, QTransform::fromTranslate(x * Twips, 0), true);
        movie.showFrame();
    }
    movie.end();
    return movie.fws();
}

QByteArray scriptedMovie()
{
    MovieWriter movie(40, 20);
    movie.background(Qt::black);
    defineRectangle(movie, 1, 0, 0, 20, 20, Qt::red);
    movie.place(1, 1);
    movie.tag(12, QByteArray(1, '\0'));
    movie.showFrame();
    movie.end();
    return movie.fws();
}

QString writeMovie(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(testsupport::writeFile(path, bytes)) << path.toStdString();
    return path;
}

FlashItemParams areaParams(const QString& path, int x, int y, int width, int height,
                           int frameShareIndex)
{
    FlashItemParams params;
    const qsizetype length = std::min<qsizetype>(path.size(), kItemPathLength - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(path.utf16()), length, params.Path);
    params.rect = {x, y, width, height};
    params.nIndexFrameCount = frameShareIndex;
    params.nIndexFPS = 9;
    params.memoryLimit = 8 * 1024 * 1024;
    params.itemPageCount = 1;
    return params;
}

RegionDisplayInfo display(int colorType, bool swapGreenBlue)
{
    RegionDisplayInfo info;
    info.nScreenWidth = 256;
    info.nScreenHeight = 64;
    info.nZoom = 1;
    info.nColorType = colorType;
    info.bSwapBG = swapGreenBlue ? 1 : 0;
    return info;
}

} // namespace flashtest
