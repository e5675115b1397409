// The background library dialog offscreen on real library files: the tile grid, choosing and
// Cancel's restore, edit mode, and adding, changing and removing types.

#include "lxbackground/background_library_dlg.h"
#include "lxbackground/background_tile.h"
#include "lxbackground/background_tile_grid.h"
#include "lxbackground/background_type_dlg.h"
#include "plugin-api/language_texts.h"
#include "tests/lxbackground/background_movie_support.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

class BackgroundLibraryDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("one.png"));
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(m_picture));
        m_library = m_dir.filePath(QStringLiteral("Background.xml"));
    }

    // A library of `count` picture packs Type001, Type002, ... each holding the test picture.
    void writeLibrary(int count, const QByteArray& extra = {})
    {
        QByteArray types;
        for (int i = 1; i <= count; ++i) {
            const QByteArray key = "Type" + QByteArray::number(i).rightJustified(3, '0');
            types += "<" + key + " Counts=\"1\" TypeName=\"T" + QByteArray::number(i) +
                     "\" FileType=\"Pack\" Speed=\"50\" Select=\"0\"><Index_0>" +
                     m_picture.toUtf8() + "</Index_0></" + key + ">\r\n";
        }
        ASSERT_TRUE(writeFile(m_library, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<BackgroundType>\r\n" +
                                             types + extra + "<Config SystemDir=\"" +
                                             m_dir.path().toUtf8() +
                                             "\"/>\r\n</BackgroundType>\r\n"));
    }

    std::unique_ptr<CDialogBackground> open(const QString& key, bool moviePlayer = false)
    {
        BackgroundLibraryBinding binding{
            m_library, key,         m_dir.path(),
            nullptr,   moviePlayer, [this](const QString& taken) { m_taken.append(taken); }};
        auto dialog = std::make_unique<CDialogBackground>(nullptr, std::move(binding));
        dialog->setFaultReporter([this](const QString& text) { m_faults.append(text); });
        return dialog;
    }

    // The keys whose Select is "1" in the file.
    QStringList selectedInFile() const
    {
        QStringList keys;
        const QString text = QString::fromUtf8(readFile(m_library));
        for (int at = text.indexOf(u"Select=\"1\""); at >= 0;
             at = text.indexOf(u"Select=\"1\"", at + 1)) {
            const int open = text.lastIndexOf(u'<', at);
            keys.append(text.mid(open + 1, text.indexOf(u' ', open) - open - 1));
        }
        return keys;
    }

    static QStringList keysOf(const CDialogBackground& dialog)
    {
        QStringList keys;
        for (const CDialogBackgroundItem* tile : dialog.tiles())
            keys.append(tile->type().key);
        return keys;
    }

    QTemporaryDir m_dir;
    QString m_picture;
    QString m_library;
    QStringList m_taken;
    QStringList m_faults;
};

TEST_F(BackgroundLibraryDialog, FiveTypesFillThreeRowsOfTwoColumns)
{
    writeLibrary(5);
    auto dialog = open(QStringLiteral("Type001"));
    ASSERT_EQ(dialog->tiles().size(), 5u);
    const QSize size = CDialogBackgroundItem::kSize;
    const int across = size.width() + kTileGap;
    const int down = size.height() + kTileGap;
    const QList<QPoint> expected{{0, 0}, {across, 0}, {0, down}, {across, down}, {0, 2 * down}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog->tiles()[i]->pos(), expected[i]) << i;
    EXPECT_EQ(tileGridHeight(5, size.height()), size.height() + 3 * down);
    EXPECT_TRUE(dialog->tiles()[0]->isChecked());
    EXPECT_TRUE(dialog->tiles()[0]->isPreviewing());
}

TEST_F(BackgroundLibraryDialog, ChoosingLeavesOneCheckedTileAndOneSelectedType)
{
    writeLibrary(3);
    auto dialog = open(QStringLiteral("Type001"));
    dialog->choose(dialog->tiles()[2]);
    int checked = 0;
    for (const CDialogBackgroundItem* tile : dialog->tiles())
        checked += tile->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(dialog->tiles()[2]->isChecked());
    EXPECT_EQ(selectedInFile(), QStringList{"Type003"});
    EXPECT_EQ(m_taken, QStringList{"Type003"});
}

TEST_F(BackgroundLibraryDialog, CancelChoosesTheOpeningTypeAgain)
{
    writeLibrary(3);
    auto dialog = open(QStringLiteral("Type002"));
    dialog->choose(dialog->tiles()[0]);
    dialog->choose(dialog->tiles()[2]);
    dialog->reject();
    EXPECT_EQ(selectedInFile(), QStringList{"Type002"});
    EXPECT_EQ(m_taken, (QStringList{"Type001", "Type003", "Type002"}));
    EXPECT_EQ(dialog->currentKey(), QStringLiteral("Type002"));
    EXPECT_TRUE(dialog->previewsStopped());
}

TEST_F(BackgroundLibraryDialog, CancelRestoresNothingWhenTheItemsTypeIsNotInTheLibrary)
{
    writeLibrary(2);
    auto dialog = open(QStringLiteral("Type077"));
    dialog->choose(dialog->tiles()[1]);
    dialog->reject();
    EXPECT_EQ(selectedInFile(), QStringList{"Type002"});
    EXPECT_EQ(m_taken, QStringList{"Type002"});
}

TEST_F(BackgroundLibraryDialog, EditModeLocksTheDialogsButtons)
{
    writeLibrary(1);
    auto dialog = open(QStringLiteral("Type001"));
    const QStringList locked{"ok", "cancel", "custom"};
    dialog->toggleEditMode();
    ASSERT_TRUE(dialog->isEditMode());
    for (const QString& name : locked)
        EXPECT_FALSE(dialog->findChild<QPushButton*>(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(dialog->tiles()[0]->findChild<QPushButton*>("remove")->isVisibleTo(dialog.get()));
    dialog->toggleEditMode();
    for (const QString& name : locked)
        EXPECT_TRUE(dialog->findChild<QPushButton*>(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(dialog->tiles()[0]->findChild<QPushButton*>("remove")->isVisibleTo(dialog.get()));
}

TEST_F(BackgroundLibraryDialog, RemovingTilesGoesByTheTileNotItsFormerIndex)
{
    writeLibrary(4);
    auto dialog = open(QStringLiteral("Type001"));
    CDialogBackgroundItem* second = dialog->tiles()[1];
    CDialogBackgroundItem* last = dialog->tiles()[3];
    dialog->removeType(second);
    // The tiles behind the removed one move up into its place.
    EXPECT_EQ(keysOf(*dialog), (QStringList{"Type001", "Type003", "Type004"}));
    EXPECT_EQ(dialog->tiles()[1]->pos(), tilePosition(1, CDialogBackgroundItem::kSize));
    EXPECT_TRUE(dialog->previewsStopped());
    // The last tile was at index 3 when the dialog opened; only that tile goes.
    dialog->removeType(last);
    EXPECT_EQ(keysOf(*dialog), (QStringList{"Type001", "Type003"}));
    const QByteArray file = readFile(m_library);
    EXPECT_FALSE(file.contains("<Type002"));
    EXPECT_FALSE(file.contains("<Type004"));
    EXPECT_TRUE(file.contains("<Type003"));
    EXPECT_TRUE(m_faults.isEmpty());
}

TEST_F(BackgroundLibraryDialog, CustomAddsATileEvenToAnEmptyGrid)
{
    writeLibrary(0, "<Type005 Counts=\"1\" TypeName=\"Odd\" FileType=\"Gif\">x.gif</Type005>\r\n");
    auto dialog = open(QStringLiteral("Type000"));
    EXPECT_TRUE(dialog->tiles().empty());
    dialog->setTypeEditorRunner([&](const BackgroundTypePrefill* type, bool) {
        EXPECT_EQ(type, nullptr);
        return std::optional<BackgroundTypeResult>(
            BackgroundTypeResult{kBackgroundPack, QStringLiteral("Mine"), 70, {m_picture}});
    });
    dialog->addType();
    ASSERT_EQ(dialog->tiles().size(), 1u);
    EXPECT_EQ(dialog->tiles()[0]->type().key, QStringLiteral("Type001"));
    EXPECT_EQ(dialog->tiles()[0]->pos(), QPoint(0, 0));
    EXPECT_TRUE(readFile(m_library).contains("TypeName=\"Mine\""));
}

TEST_F(BackgroundLibraryDialog, ModifyWritesTheTypeAndShowsItInTheTile)
{
    writeLibrary(2);
    auto dialog = open(QStringLiteral("Type001"));
    dialog->setTypeEditorRunner([&](const BackgroundTypePrefill* type, bool) {
        EXPECT_EQ(type->name, QStringLiteral("T2"));
        EXPECT_EQ(type->paths, QStringList{m_picture});
        return std::optional<BackgroundTypeResult>(BackgroundTypeResult{
            kBackgroundPack, QStringLiteral("Renamed"), 30, {m_picture, QString(), m_picture}});
    });
    dialog->modifyType(dialog->tiles()[1]);
    const ListedBackgroundType& type = dialog->tiles()[1]->type();
    EXPECT_EQ(type.name, QStringLiteral("Renamed"));
    EXPECT_EQ(type.paths, (QStringList{m_picture, m_picture}));
    const QByteArray file = readFile(m_library);
    EXPECT_TRUE(file.contains("TypeName=\"Renamed\""));
    EXPECT_TRUE(file.contains("Counts=\"2\""));
}

TEST_F(BackgroundLibraryDialog, ModifyOfAOneFileTypeLeftWithoutItsFileIsRefusedAndSaid)
{
    writeLibrary(1, "<Type002 Counts=\"1\" TypeName=\"Still\" FileType=\"MultiFrame\" "
                    "Speed=\"50\" Select=\"0\">" +
                        m_picture.toUtf8() + "</Type002>\r\n");
    const QByteArray before = readFile(m_library);
    auto dialog = open(QStringLiteral("Type001"));
    ASSERT_EQ(dialog->tiles().size(), 2u);
    for (const int kind : {kBackgroundMultiFrame, kBackgroundSwf}) {
        SCOPED_TRACE(kind);
        m_faults.clear();
        dialog->setTypeEditorRunner([&](const BackgroundTypePrefill*, bool) {
            return std::optional<BackgroundTypeResult>(
                BackgroundTypeResult{kind, QStringLiteral("Still"), 50, {}});
        });
        dialog->modifyType(dialog->tiles()[1]);
        EXPECT_EQ(readFile(m_library), before);
        EXPECT_EQ(m_faults, QStringList{QStringLiteral("BackgroundTypeNoPicture")});
        EXPECT_EQ(dialog->tiles()[1]->type().paths, QStringList{m_picture});
    }
}

TEST_F(BackgroundLibraryDialog, ASingleFramePictureDoesNotAnimate)
{
    writeLibrary(1, "<Type002 Counts=\"1\" TypeName=\"Still\" FileType=\"MultiFrame\" "
                    "Speed=\"50\" Select=\"0\">" +
                        m_picture.toUtf8() + "</Type002>\r\n");
    auto dialog = open(QStringLiteral("Type001"));
    ASSERT_EQ(dialog->tiles().size(), 2u);
    EXPECT_TRUE(dialog->tiles()[0]->isPreviewing());
    EXPECT_FALSE(dialog->tiles()[1]->isPreviewing());
    EXPECT_TRUE(dialog->tiles()[1]->previewPicture().isNull());
}

TEST_F(BackgroundLibraryDialog, AMovieTilePlaysFrameByFrameOnlyWithTheMoviePlayer)
{
    const QString movie = m_dir.filePath(QStringLiteral("m.swf"));
    ASSERT_TRUE(writeFile(movie, bgtest::colourMovie({0xFF0000, 0x00FF00, 0x0000FF})));
    const QString broken = m_dir.filePath(QStringLiteral("broken.swf"));
    ASSERT_TRUE(writeFile(broken, "FWS\x0a"));
    writeLibrary(0, "<Type001 Counts=\"1\" TypeName=\"M\" FileType=\"Swf\" Speed=\"10\" "
                    "Select=\"0\">" +
                        movie.toUtf8() +
                        "</Type001>\r\n<Type002 Counts=\"1\" TypeName=\"B\" FileType=\"Swf\" "
                        "Speed=\"10\" Select=\"0\">" +
                        broken.toUtf8() + "</Type002>\r\n");

    auto without = open(QStringLiteral("Type001"));
    ASSERT_EQ(without->tiles().size(), 2u);
    EXPECT_FALSE(without->tiles()[0]->isPreviewing());
    EXPECT_TRUE(without->tiles()[0]->previewPicture().isNull());
    without.reset();

    auto dialog = open(QStringLiteral("Type001"), true);
    ASSERT_EQ(dialog->tiles().size(), 2u);
    CDialogBackgroundItem* tile = dialog->tiles()[0];
    ASSERT_TRUE(tile->isPreviewing());
    // Every frame in turn, and round to the first again.
    EXPECT_EQ(bgtest::coloursShown(
                  *tile, [&] { return tile->previewPicture(); }, 4),
              (QList<QRgb>{0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000}));
    // A movie that cannot be read shows nothing.
    EXPECT_FALSE(dialog->tiles()[1]->isPreviewing());
    EXPECT_TRUE(dialog->tiles()[1]->previewPicture().isNull());
}

// A tile reads its pictures once when its preview starts and keeps showing them; started again
// (as after Modify), it reads them as they are now.
TEST_F(BackgroundLibraryDialog, ATileReadsItsPicturesOnceEachTimeItsPreviewStarts)
{
    const auto save = [&](const char* name, QColor colour) {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(path));
        return path.toUtf8();
    };
    const QByteArray red = save("red.png", Qt::red);
    const QByteArray blue = save("blue.png", Qt::blue);
    writeLibrary(0, "<Type001 Counts=\"2\" TypeName=\"RB\" FileType=\"Pack\" Speed=\"10\" "
                    "Select=\"0\"><Index_0>" +
                        red + "</Index_0><Index_1>" + blue + "</Index_1></Type001>\r\n");
    auto dialog = open(QStringLiteral("Type001"));
    ASSERT_EQ(dialog->tiles().size(), 1u);
    CDialogBackgroundItem* tile = dialog->tiles()[0];
    const auto shown = [&] { return tile->previewPicture(); };
    ASSERT_EQ(bgtest::coloursShown(*tile, shown, 3),
              (QList<QRgb>{0xFF0000u, 0x0000FFu, 0xFF0000u}));

    save("red.png", Qt::white);
    save("blue.png", Qt::white);
    EXPECT_EQ(bgtest::coloursShown(*tile, shown, 3),
              (QList<QRgb>{0xFF0000u, 0x0000FFu, 0xFF0000u}));

    tile->startPreview();
    EXPECT_EQ(bgtest::coloursShown(*tile, shown, 2).last(), 0xFFFFFFu);
}

TEST_F(BackgroundLibraryDialog, AnUnreadableLibraryShowsAnEmptyGridAndWritesNothing)
{
    ASSERT_TRUE(writeFile(m_library, "<BackgroundType><Type001"));
    auto dialog = open(QStringLiteral("Type001"));
    EXPECT_TRUE(dialog->tiles().empty());
    dialog->setTypeEditorRunner([&](const BackgroundTypePrefill*, bool) {
        return std::optional<BackgroundTypeResult>(
            BackgroundTypeResult{kBackgroundPack, QStringLiteral("Mine"), 70, {m_picture}});
    });
    dialog->addType();
    EXPECT_TRUE(dialog->tiles().empty());
    EXPECT_EQ(readFile(m_library), QByteArray("<BackgroundType><Type001"));
    EXPECT_EQ(m_faults.size(), 1);
}

// Each dialog has a title of its own from the language table, as the program's other dialogs do.
TEST_F(BackgroundLibraryDialog, TheLibraryAndTypeDialogsAreTitledFromTheLanguageTable)
{
    class Titles : public LanguageTexts
    {
    public:
        Titles()
        {
            m_entries.append({u"BackgroundLibraryTitle"_qs, {}, u"Background library"_qs});
            m_entries.append({u"BackgroundTypeTitle"_qs, {}, u"Background type"_qs});
        }
    } titles;
    writeLibrary(1);
    CDialogBackground library(
        nullptr, BackgroundLibraryBinding{
                     m_library, QStringLiteral("Type001"), m_dir.path(), &titles, false, {}});
    EXPECT_EQ(library.windowTitle(), u"Background library"_qs);
    CDialogAddImages type(nullptr, &titles, false);
    EXPECT_EQ(type.windowTitle(), u"Background type"_qs);
}

} // namespace
