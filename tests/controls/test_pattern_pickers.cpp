#include "controls/borders/border_choosers.h"
#include "platform/app_folders.h"
#include "plugin-api/border/border_choices.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage entryPicture(const QComboBox& picker, int entry)
{
    return picker.itemIcon(entry)
        .pixmap(picker.iconSize())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What an entry shows: the pattern centred on a white picture 64 dots wide.
QImage expectedPicture(int kind, int index, int height)
{
    QImage picture(64, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage pattern = borderPatternPicture(GetAppDirectory(), kind, index);
    QPainter painter(&picture);
    painter.drawImage((64 - pattern.width()) / 2, height / 2 - pattern.height() / 2, pattern);
    return picture;
}

// The pictures are drawn once and shared by every picker that shows them: a second picker of the
// same kind and height shows the same pictures, and one of another height its own.
TEST(PatternPicker, PickersOfOneKindShareTheirPicturesOnlyAtTheSameHeight)
{
    constexpr int kind = kTricolorPatterns;
    constexpr int count = 4;
    for (const int height :
         {kTricolorPictureHeight, kTricolorPictureHeight, kPurityPictureHeight + 8}) {
        QComboBox picker;
        FillPatternPicker(&picker, count, height, kind);
        ASSERT_EQ(picker.count(), count);
        for (int index = 0; index < count; ++index) {
            const QImage shown = entryPicture(picker, index);
            EXPECT_EQ(shown.size(), QSize(64, height)) << index;
            EXPECT_EQ(shown, expectedPicture(kind, index, height)) << height << ' ' << index;
            EXPECT_EQ(picker.itemData(index).toInt(), borderPatternInfo(kind, index)->resource);
        }
    }
}

} // namespace
