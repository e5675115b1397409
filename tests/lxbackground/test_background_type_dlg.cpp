// The background type editor: its file list, kind and OK rules through the form, and the real
// dialog offscreen for its preview timer and the controls a preview locks.

#include "lxbackground/background_type_dlg.h"
#include "tests/lxbackground/background_movie_support.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

BackgroundTypeForm formWith(QStringList paths, int kind = kBackgroundPack)
{
    BackgroundTypeForm form =
        openTypeForm({paths, kind, QStringLiteral("Name"), 100}, false, QStringLiteral("Untitled"));
    return form;
}

TEST(BackgroundTypeForm, RemovingSelectedRowsKeepsTheRowWhereTheLastOneWas)
{
    struct Case
    {
        QList<int> selected;
        QStringList left;
        QList<int> selection;
    };
    const QStringList four{"a", "b", "c", "d"};
    const Case cases[] = {
        {{1, 2}, {"a", "d"}, {1}},   // the former row 3 takes row 1
        {{3}, {"a", "b", "c"}, {2}}, // past the end: the last row
        {{0, 1, 2, 3}, {}, {}},      // nothing left to select
        {{}, {"a", "b", "c", "d"}, {}},
    };
    for (const Case& c : cases) {
        BackgroundTypeForm form = formWith(four);
        form.selection = c.selected;
        removeSelectedFiles(form);
        EXPECT_EQ(form.paths, c.left);
        // As vectors: Qt's comparison of two empty integer lists trips the sanitizer.
        EXPECT_EQ(std::vector<int>(form.selection.begin(), form.selection.end()),
                  std::vector<int>(c.selection.begin(), c.selection.end()));
    }
    EXPECT_EQ(rowNumberText(0), QStringLiteral(" 0"));
    EXPECT_EQ(rowNumberText(12), QStringLiteral("12"));
}

TEST(BackgroundTypeForm, OnlyAPackHoldsSeveralFiles)
{
    BackgroundTypeForm form = formWith({"one.gif"}, kBackgroundMultiFrame);
    EXPECT_EQ(form.kind, kBackgroundMultiFrame);
    EXPECT_FALSE(addFilesEnabled(form));
    form.selection = {0};
    removeSelectedFiles(form);
    EXPECT_TRUE(addFilesEnabled(form));

    BackgroundTypeForm two = formWith({"a.png", "b.png"});
    changeKind(two, kBackgroundMultiFrame);
    EXPECT_EQ(two.kind, kBackgroundPack);
}

TEST(BackgroundTypeForm, MovingAFileCarriesTheSelectionAndStopsAtTheEnds)
{
    BackgroundTypeForm form = formWith({"a", "b", "c"});
    form.selection = {0};
    moveSelectedFile(form, -1);
    EXPECT_EQ(form.paths, (QStringList{"a", "b", "c"}));
    moveSelectedFile(form, 1);
    EXPECT_EQ(form.paths, (QStringList{"b", "a", "c"}));
    EXPECT_EQ(form.selection, QList<int>{1});
    form.selection = {2};
    moveSelectedFile(form, 1);
    EXPECT_EQ(form.paths, (QStringList{"b", "a", "c"}));
}

TEST(BackgroundTypeForm, PrefillKeepsOnlyValidValues)
{
    const BackgroundTypeForm form = openTypeForm({{"", "x.png", ""}, kBackgroundSwf, "", 1000},
                                                 false, QStringLiteral("Untitled"));
    EXPECT_EQ(form.paths, QStringList{"x.png"});
    EXPECT_EQ(form.name, QStringLiteral("Untitled"));
    EXPECT_EQ(form.speed, 1);
    // The movie kind is not offered without a player: the list shows a pack.
    EXPECT_EQ(form.kind, kBackgroundPack);
    EXPECT_EQ(offeredKinds(form), (QList<int>{kBackgroundPack, kBackgroundMultiFrame}));
}

TEST(BackgroundTypeForm, OkNeedsANameOnlyWhenThereAreFiles)
{
    BackgroundTypeForm empty = openTypeForm({{}, kBackgroundMultiFrame, "Old", 300}, false, "U");
    empty.name.clear();
    const TypeFormAcceptance closed = acceptTypeForm(empty);
    EXPECT_TRUE(closed.closes);
    EXPECT_EQ(closed.result.kind, kBackgroundMultiFrame);
    EXPECT_EQ(closed.result.name, QStringLiteral("Old"));
    EXPECT_EQ(closed.result.speed, 300);
    EXPECT_TRUE(closed.result.paths.isEmpty());

    BackgroundTypeForm unnamed = formWith({"a.png"});
    unnamed.name.clear();
    const TypeFormAcceptance refused = acceptTypeForm(unnamed);
    EXPECT_FALSE(refused.closes);
    EXPECT_EQ(refused.refusal, QStringLiteral("Type Name can't be empty!"));

    BackgroundTypeForm named = formWith({"a.png", "b.png"});
    named.speed = 40;
    const TypeFormAcceptance taken = acceptTypeForm(named);
    ASSERT_TRUE(taken.closes);
    EXPECT_EQ(taken.result.paths, (QStringList{"a.png", "b.png"}));
    EXPECT_EQ(taken.result.speed, 40);
}

TEST(BackgroundTypeForm, PreviewCountersWrapAndSkipSingleFrames)
{
    int counter = 0;
    QList<int> rows;
    for (int i = 0; i < 4; ++i)
        rows.append(nextPackRow(counter, 3));
    EXPECT_EQ(rows, (QList<int>{0, 1, 2, 0}));
    int frames = 0;
    EXPECT_FALSE(nextMultiFrame(frames, 1).has_value());
    EXPECT_EQ(nextMultiFrame(frames, 2), 0);
    EXPECT_EQ(nextMultiFrame(frames, 2), 1);
    EXPECT_EQ(previewPeriodMs(1), 1);
    EXPECT_EQ(previewPeriodMs(101), 50);
}

class BackgroundTypeDialog : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString picture(const char* name, QColor colour)
    {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(QLatin1String(name));
        image.save(path);
        return path;
    }

    static QImage shownPicture(CDialogAddImages& dialog)
    {
        return dialog.findChild<QLabel*>("preview")->pixmap().toImage();
    }
    static QRgb previewColour(CDialogAddImages& dialog)
    {
        return bgtest::middleColour(shownPicture(dialog));
    }

    QTemporaryDir m_dir;
};

TEST_F(BackgroundTypeDialog, PackPreviewStepsThroughTheRowsAndLocksTheControls)
{
    CDialogAddImages dialog(nullptr, nullptr, false);
    const QStringList paths{picture("r.png", Qt::red), picture("g.png", Qt::green),
                            picture("b.png", Qt::blue)};
    dialog.prefill({paths, kBackgroundPack, QStringLiteral("Rgb"), 20});
    dialog.show();
    EXPECT_EQ(previewColour(dialog), 0xFF0000u); // the first row is shown at once

    dialog.togglePreview();
    ASSERT_TRUE(dialog.isPreviewing());
    for (const char* name : {"ok", "cancel", "addFiles", "removeFiles", "speed"})
        EXPECT_FALSE(dialog.findChild<QWidget*>(name)->isEnabled()) << name;

    // Every change of picture: rows 0, 1, 2 and round to 0 again.
    EXPECT_EQ(bgtest::coloursShown(
                  dialog, [&] { return shownPicture(dialog); }, 4),
              (QList<QRgb>{0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFF0000u}));

    dialog.togglePreview();
    EXPECT_FALSE(dialog.isPreviewing());
    for (const char* name : {"ok", "cancel", "addFiles", "removeFiles", "speed"})
        EXPECT_TRUE(dialog.findChild<QWidget*>(name)->isEnabled()) << name;
}

TEST_F(BackgroundTypeDialog, AMoviePreviewPlaysFrameByFrameFromTheFirstEachTime)
{
    const QString movie = m_dir.filePath(QStringLiteral("m.swf"));
    ASSERT_TRUE(testsupport::writeFile(movie, bgtest::colourMovie({0xFF0000, 0x00FF00, 0x0000FF})));
    CDialogAddImages dialog(nullptr, nullptr, true);
    dialog.prefill({{movie}, kBackgroundSwf, QStringLiteral("Movie"), 20});
    dialog.show();
    const auto shown = [&] { return shownPicture(dialog); };
    dialog.togglePreview();
    ASSERT_TRUE(dialog.isPreviewing());
    EXPECT_EQ(bgtest::coloursShown(dialog, shown, 3), (QList<QRgb>{0x000000, 0xFF0000, 0x00FF00}));
    dialog.togglePreview();
    // Started again, the movie plays from its first frame.
    dialog.togglePreview();
    EXPECT_EQ(bgtest::coloursShown(dialog, shown, 4),
              (QList<QRgb>{0x00FF00, 0xFF0000, 0x00FF00, 0x0000FF}));
    dialog.togglePreview();
}

// A running preview reads each file once and keeps showing what it read; started again, it reads
// the files as they are now.
TEST_F(BackgroundTypeDialog, APreviewReadsItsFilesOnceEachTimeItStarts)
{
    CDialogAddImages dialog(nullptr, nullptr, false);
    const QStringList paths{picture("r.png", Qt::red), picture("g.png", Qt::green)};
    dialog.prefill({paths, kBackgroundPack, QStringLiteral("Rg"), 20});
    dialog.show();
    const auto shown = [&] { return shownPicture(dialog); };
    dialog.togglePreview();
    ASSERT_EQ(bgtest::coloursShown(dialog, shown, 3),
              (QList<QRgb>{0xFF0000u, 0x00FF00u, 0xFF0000u}));

    picture("r.png", Qt::white);
    picture("g.png", Qt::white);
    EXPECT_EQ(bgtest::coloursShown(dialog, shown, 3),
              (QList<QRgb>{0xFF0000u, 0x00FF00u, 0xFF0000u}));

    dialog.togglePreview();
    dialog.togglePreview();
    EXPECT_EQ(bgtest::coloursShown(dialog, shown, 2).last(), 0xFFFFFFu);
    dialog.togglePreview();
}

TEST_F(BackgroundTypeDialog, AddingToASingleFileKindTakesOneFileAndLocksAdd)
{
    CDialogAddImages dialog(nullptr, nullptr, false);
    dialog.prefill({{}, kBackgroundMultiFrame, QStringLiteral("Waves"), 80});
    bool askedForSeveral = true;
    dialog.setFileChooser([&](bool several) {
        askedForSeveral = several;
        return QStringList{picture("a.png", Qt::white), picture("b.png", Qt::black)};
    });
    dialog.addFiles();
    EXPECT_FALSE(askedForSeveral);
    EXPECT_EQ(dialog.form().paths.size(), 1);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("addFiles")->isEnabled());

    dialog.accept();
    EXPECT_EQ(dialog.result().kind, kBackgroundMultiFrame);
    EXPECT_EQ(dialog.result().name, QStringLiteral("Waves"));
    EXPECT_EQ(dialog.result().speed, 80);
    EXPECT_EQ(dialog.result().paths, dialog.form().paths);
}

} // namespace
