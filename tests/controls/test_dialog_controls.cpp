#include "controls/colour_label.h"
#include "controls/lists/colour_combo_box.h"
#include "controls/lists/fill_combo_box.h"
#include "controls/message_box.h"
#include "tests/support/widget_support.h"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(CColourComboBox, EntriesShowTheirColourInABlackFrame)
{
    CColourComboBox combo;
    EXPECT_EQ(combo.AddColor(QStringLiteral("Black"), Qt::black), 0);
    EXPECT_EQ(combo.AddColor(QStringLiteral("White"), Qt::white), 1);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("White"));
    EXPECT_EQ(combo.colorsOf(1), QList<QColor>{QColor(Qt::white)});
    EXPECT_TRUE(combo.colorsOf(2).isEmpty());

    const QImage swatch = combo.itemIcon(1).pixmap(combo.iconSize()).toImage();
    ASSERT_FALSE(swatch.isNull());
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(Qt::white));
    EXPECT_EQ(swatch.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(swatch.pixelColor(swatch.width() - 1, swatch.height() - 1), QColor(Qt::black));
}

TEST(CColourLabel, PaintsItsTextOnItsOwnBackground)
{
    CColourLabel note;
    note.SetText(QStringLiteral("note"), Qt::red, QColor(10, 20, 30));
    note.resize(200, 40);
    const QImage picture = note.grab().toImage();
    EXPECT_EQ(note.text(), QStringLiteral("note"));
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(10, 20, 30));
    bool drawsRed = false;
    for (int y = 0; y < picture.height() && !drawsRed; ++y) {
        for (int x = 0; x < picture.width() && !drawsRed; ++x)
            drawsRed = picture.pixelColor(x, y).red() > 200;
    }
    EXPECT_TRUE(drawsRed);
}

TEST(FillComboBox, AppendsTheTextsOfAnOptionListInOrder)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("kept"));
    FillComboBox({{"ScanMode", "0", "1/16"}, {"ScanMode", "1", "1/8"}}, &combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("1/16"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("1/8"));
}

TEST(MessageBox, ShowsTheTextUnderTheProgramsName)
{
    QString caption;
    QString text;
    testsupport::onNextModalWindow([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    showMessageBox(nullptr, QStringLiteral("Something to say"));
    EXPECT_EQ(caption, QStringLiteral("Lumexa"));
    EXPECT_EQ(text, QStringLiteral("Something to say"));
}

} // namespace
