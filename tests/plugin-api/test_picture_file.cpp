// Pictures named by users and projects are read through the reader of named files and decoded
// from memory as the file itself would be decoded.

#include "plugin-api/picture_file.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// An uncompressed 24-bit TGA of `width` x `height` red pixels: its first bytes do not mark it as
// one.
QByteArray redTga(int width, int height)
{
    QByteArray bytes(18, '\0');
    bytes[2] = 2; // true colour, uncompressed
    bytes[12] = char(width);
    bytes[14] = char(height);
    bytes[16] = 24;
    bytes[17] = 0x20; // rows from the top
    for (int i = 0; i < width * height; ++i)
        bytes.append("\x00\x00\xff", 3);
    // The footer of the format's second version, which the reader insists on.
    bytes.append(QByteArray(8, '\0')).append("TRUEVISION-XFILE.", 17).append('\0');
    return bytes;
}

TEST(PictureFile, DecodesAsTheFileWouldBeDecodedAndRefusesWhatIsNoRegularFile)
{
    QTemporaryDir folder;
    QImage red(6, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    // A TGA, which only its extension identifies, and two formats the bytes identify.
    for (const QString& name : {u"red.tga"_s, u"red.bmp"_s, u"red.png"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder.filePath(name);
        if (name.endsWith(u".tga"_s)) {
            QFile tga(path);
            ASSERT_TRUE(tga.open(QIODevice::WriteOnly));
            tga.write(redTga(red.width(), red.height()));
        } else {
            ASSERT_TRUE(QImageWriter(path).write(red));
        }
        PictureFile file(path, kLargestPictureFile);
        EXPECT_EQ(file.fault(), FileReadFault::None);
        const QImage read = file.reader().read();
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
                  QImage(path).convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(read.pixel(0, 0), QColor(Qt::red).rgb());
    }
    const QString pipe = folder.filePath(u"pipe.png"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct
    {
        QString path;
        qint64 largest;
        FileReadFault fault;
    } refused[] = {
        {pipe, kLargestPictureFile, FileReadFault::NotRegular},
        {u"/dev/zero"_s, kLargestPictureFile, FileReadFault::NotRegular},
        {folder.filePath(u"red.png"_s), 10, FileReadFault::TooLarge},
        {folder.filePath(u"missing.png"_s), kLargestPictureFile, FileReadFault::CannotOpen},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        PictureFile file(c.path, c.largest);
        EXPECT_EQ(file.fault(), c.fault);
        EXPECT_TRUE(file.reader().read().isNull());
    }
}

} // namespace
