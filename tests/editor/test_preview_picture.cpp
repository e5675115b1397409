// A composed preview frame taken out of the shared planes: B,G,R bytes at the picture's row
// stride become an image of their own, and the planes learn that the frame was taken.

#include "editor/preview/preview_picture.h"
#include "player/preview/preview_frame_record.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewPicture, BgrBytesAtTheRowStrideBecomeTheirColours)
{
    // Zoom 1, 5 dots: rows of 15 bytes padded to 16, so the second row starts at byte 16.
    const std::shared_ptr<PreviewPlanes> planes = ZeroedPreviewPlanes(1, 5, 2);
    ASSERT_EQ(PreviewRgbRowBytes(1, 5), 16);
    const std::uint8_t red[] = {0x00, 0x00, 0xFF};
    const std::uint8_t blue[] = {0xFF, 0x00, 0x00};
    std::copy(std::begin(red), std::end(red), planes->rgb.begin());
    std::copy(std::begin(blue), std::end(blue), planes->rgb.begin() + 16 + 3 * 4);
    planes->framePosted = true;

    const QImage picture = TakePreviewPicture(*planes, 1, 5, 2);
    ASSERT_EQ(picture.size(), QSize(5, 2));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(4, 1), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_FALSE(planes->framePosted);

    // The picture is a copy: the next frame written into the planes leaves it as it was.
    planes->rgb.assign(planes->rgb.size(), 0xFF);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(PreviewPicture, PlanesSmallerThanThePictureGiveNoPicture)
{
    const std::shared_ptr<PreviewPlanes> planes = ZeroedPreviewPlanes(2, 8, 4);
    planes->framePosted = true;
    EXPECT_TRUE(TakePreviewPicture(*planes, 3, 8, 4).isNull());
    EXPECT_FALSE(planes->framePosted) << "a later frame may come";
    EXPECT_TRUE(TakePreviewPicture(*planes, 2, 0, 4).isNull());
    EXPECT_EQ(TakePreviewPicture(*planes, 2, 8, 4).size(), QSize(16, 8));
}

// A spare lends its pixels only when nobody else holds it and it has the picture's size: a picture
// still shown somewhere keeps what it shows.
TEST(PreviewPicture, ASpareLendsItsPixelsOnlyWhenNobodyElseHoldsIt)
{
    const std::shared_ptr<PreviewPlanes> planes = ZeroedPreviewPlanes(1, 5, 2);
    const std::uint8_t red[] = {0x00, 0x00, 0xFF};
    std::copy(std::begin(red), std::end(red), planes->rgb.begin());

    QImage spare(5, 2, QImage::Format_RGB32);
    spare.fill(Qt::blue);
    const uchar* sparePixels = spare.constBits();
    const QImage reused = TakePreviewPicture(*planes, 1, 5, 2, std::move(spare));
    EXPECT_EQ(reused.constBits(), sparePixels);
    EXPECT_EQ(reused.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(reused.pixel(1, 0), qRgb(0, 0, 0));

    QImage shown(5, 2, QImage::Format_RGB32);
    shown.fill(Qt::blue);
    const QImage stillShown = shown;
    const QImage fresh = TakePreviewPicture(*planes, 1, 5, 2, std::move(shown));
    EXPECT_NE(fresh.constBits(), stillShown.constBits());
    EXPECT_EQ(stillShown.pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(fresh.pixel(0, 0), qRgb(255, 0, 0));

    const QImage otherSize(4, 2, QImage::Format_RGB32);
    EXPECT_EQ(TakePreviewPicture(*planes, 1, 5, 2, otherSize).size(), QSize(5, 2));
}

} // namespace
